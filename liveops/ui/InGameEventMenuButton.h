#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "foundation/time/DateTime.h"
#include "liveops/ui/DUIPictureDownload.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace InGameEvents {
class KinoaInAppMessageEventData;
}

// One live event's button on the home screen: its lobby icon and label, the
// time left when the event has an end, and a tap that opens its popup.
class InGameEventMenuButton : public engine::Component {
public:
    static constexpr const char* CannotShowNotice = "Update the game to newest version to see our new events";

    engine::Weak<engine::Image> _imgIcon;
    engine::Weak<engine::Button> _btn;
    engine::Weak<engine::Text> _txtButtonName;
    engine::Weak<engine::Text> _txtTime;
    engine::Weak<engine::GameObject> _pnlTime;
    std::string ScreenId;

    // Shows the event, or hides the button for none or an expired one. While
    // an icon downloads the update is dropped.
    void UpdateUI(std::shared_ptr<InGameEvents::KinoaInAppMessageEventData> eventData);
    std::string EventId() const;
    bool IsLoadingUI() const { return _isLoadingUI; }
    void OnClick();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Countdown(DateTime endTime);

    std::shared_ptr<InGameEvents::KinoaInAppMessageEventData> _eventData;
    engine::RoutineHandle _countdownCoroutine;
    bool _isLoadingUI = false;
    DUIPictureDownload _loadImageCancellationTokenSource;
};
