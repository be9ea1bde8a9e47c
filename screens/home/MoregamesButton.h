#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/audio/ButtonBinding.h"

#include <string>
#include <string_view>

// Opens the store's page of the studio's other games.
class MoregamesButton : public engine::Component {
public:
    static constexpr std::string_view DefaultUrl = "https://play.google.com/store/apps/dev?id=Corvend+Games";
    // Outside links open a moment after the tap, once the press feedback has played.
    static constexpr double OpenDelay = 0.2;
    static constexpr const char* OpenInvokeName = "OpenMoreGamesLink";

    // A build setting; only http and https links are ever opened.
    std::string moreGamesUrl{DefaultUrl};

    void OpenMoreGames();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Corvend::ButtonBinding click;
};
