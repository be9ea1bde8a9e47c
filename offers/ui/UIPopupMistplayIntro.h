#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
} // namespace engine

// The loyalty meter's intro: how far the player is from unlocking it and the
// boosters it gives; once unlocked, CLAIM opens the partner's milestone screen,
// before that LET'S GO! starts the next journey level.
class UIPopupMistplayIntro : public UIGroup {
public:
    static constexpr float AnimationDuration = 0.5f;
    static constexpr const char* ShowTimesKey = "UIPopupMistplayIntro_ShowTimes";

    struct Data : UIGroupData {
        int Current = 0;
        int Target = 0;
        int BoostersRewardAmount = 0;
    };

    engine::Weak<engine::GameObject> _pnlPopup;
    engine::Weak<engine::Button> _btnGo;
    engine::Weak<engine::Button> _btnClose;
    engine::Weak<engine::Slider> _progressBar;
    engine::Weak<engine::Text> _txtRequired;
    engine::Weak<engine::Text> _txtBoostersReward;
    engine::Weak<engine::Text> _txtProgress;
    engine::Weak<engine::Text> _txtProgressCompleted;
    engine::Weak<engine::Text> _txtBtn;
    engine::Weak<engine::GameObject> _pnlProgress;
    engine::Weak<engine::GameObject> _pnlCompleted;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
    void OnBtnGoClick();
    void OpenMistplay();
    void GoToLevelGameplay();

    float Progress() const { return progress; }

protected:
    void Awake() override;

private:
    float progress = 0;
};
