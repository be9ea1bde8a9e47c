#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/tasks/Cancellation.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"
#include "services/fiam/ImageOnlyPopupData.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
} // namespace engine

// One stored campaign on the home screen: its icon, a countdown while it is
// limited in time, and a tap that shows the campaign again. Once hidden
// (unavailable, expired, countdown over) it never shows again.
class FIAMMenuButton : public engine::Component {
public:
    engine::Weak<engine::RawImage> _imgIcon;
    engine::Weak<engine::Button> _btn;
    engine::Weak<engine::Text> _txtButtonName;
    engine::Weak<engine::Text> _txtTime;
    engine::Weak<engine::GameObject> _pnlTime;

    const std::string& DataId() const { return _popupData.Metadata.CampaignName; }
    const ImageOnlyPopupData& PopupData() const { return _popupData; }

    void UpdateUI(const ImageOnlyPopupData& popupData);
    // Hides the button for good once its campaign is no longer available.
    void UpdateUI();
    void OnButtonClick();
    // "{0:00}:{1:00}:{2:00}" of whole hours (not capped), minutes and seconds.
    static std::string FormatRemaining(TimeSpan remaining);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Countdown(DateTime expiredDate);
    void Hide();

    ImageOnlyPopupData _popupData;
    engine::RoutineHandle _countdownCoroutine;
    bool _isLoadingUI = false;
    bool hiddenForGood = false;
    std::optional<engine::CancellationTokenSource> _loadImageCancellationTokenSource;
};
