#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string_view>

class ButtonStarterPack;
class ButtonVIPOffer;

// The home and level-map buttons' handlers: the two play modes, the daily
// puzzle and the moves between the home scene and the level map. A fresh
// install's first play tap never shows an interstitial.
class HomeScreen : public engine::Component {
public:
    static constexpr std::string_view NewUserKey = "newuser";
    static constexpr float TouchDelay = 0.25f;

    engine::Weak<ButtonStarterPack> btnStarterPack;
    engine::Weak<ButtonVIPOffer> btnVIPOffer;

    void PlayMode9x9Normal();
    void PlayMode9x9Journey();
    void GoToLevelMap();
    void GotoMainMenu();
    void OnDailyPuzzleButtonPressed();

    bool IsNewUser() const { return _isNewUser; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    // The touch gate and the press feedback every handler begins with; false when the tap is refused.
    static bool AcceptTap();
    void PlayWithInterstitialRule(void (*navigate)());

    bool _isNewUser = true;
};
