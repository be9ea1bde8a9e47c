#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Scheduler.h"
#include "engine/ui/Sprite.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// Announces a newly unlocked feature. Its close button answers only after
// `_delayClose` seconds, so the tap that opened it cannot close it at once.
class UIUnlockNewFeature : public UIGroup {
public:
    struct Data : UIGroupData {
        std::string title;
        engine::Sprite icon;
    };

    engine::Weak<engine::Text> _txtTitle;
    engine::Weak<engine::Image> _imgIcon;
    engine::Weak<engine::Button> _btnClose;
    float _delayClose = 0.5f;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;

protected:
    void Awake() override;

private:
    engine::ScheduleHandle enableClose;
};
