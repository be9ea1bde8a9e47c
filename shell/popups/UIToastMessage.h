#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

// A short notice: it fades in while sliding from one marker to another, waits,
// fades out and closes. A new toast cancels the fade-out of the one showing.
class UIToastMessage : public UIGroup {
public:
    struct Data : UIGroupData {
        std::string Message;
        // 0 or less: the toast's own durations.
        float ShowDuration = 0;
        float HideDelay = 0;
    };

    engine::Weak<engine::Text> _txtMessage;
    engine::Weak<engine::CanvasGroup> _canvasGroup;
    engine::Weak<engine::GameObject> _pnlMessage;
    engine::Weak<engine::GameObject> _startPos;
    engine::Weak<engine::GameObject> _endPos;
    float _showDuration = 0.25f;
    float _hideDuration = 0.25f;
    float _hideDelay = 0.5f;
    engine::Ease _easeType = engine::Ease::OutBack;

    // Does nothing at all without a UIToastMessage::Data; calls `onCompleted` at once.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // Closes at once, without animation or breadcrumb.
    void Hide() override;

    void HideAfterDelay(float delay);
};
