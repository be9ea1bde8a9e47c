#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// A one-time spotlight over the loyalty meter's sticker: the meter is moved
// to its corner and shown again, a ring shrinks onto it, and a tap anywhere
// (once the ring has settled) closes the spotlight.
class UIHighlightMistplay : public UIGroup {
public:
    static constexpr float StickerX = 8, StickerY = 4;
    static constexpr double ShowMeterDelay = 0.1;
    static constexpr float ZoomSeconds = 0.5f;

    struct Data : UIGroupData {
        // Runs once when the spotlight hides.
        std::function<void()> OnHide;
    };

    engine::Weak<engine::GameObject> _parent;
    engine::Weak<engine::GameObject> _highlight;
    engine::Weak<engine::Text> _txtCollect;
    engine::Weak<engine::GameObject> _loadingIcon;
    engine::Weak<engine::Button> _btnHide;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;

protected:
    void Awake() override;

private:
    void Place();

    std::function<void()> onHide;
};
