#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The message popup: its panel pops in over 0.5 s and shrinks away over 0.5 s.
class UINotifyPopup : public UIGroup {
public:
    static constexpr float AnimationDuration = 0.5f;

    struct Data : UIGroupData {
        std::string Text;
        // Runs once, after the popup has closed.
        std::function<void()> OnClose;
    };

    engine::Weak<engine::GameObject> pnlPopup;
    engine::Weak<engine::Text> txtInfo;
    std::shared_ptr<Data> uiData;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
};
