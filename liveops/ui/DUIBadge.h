#pragma once

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include "engine/tasks/Task.h"
#include "engine/ui/Sprite.h"
#include "liveops/ui/DUIPictureDownload.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace InGameEvents {
class KinoaDUIBadgeData;
}

// A badge of an event popup: a text over a background whose colour and
// picture the message may set.
class DUIBadge : public engine::Component {
public:
    // Both optional.
    engine::Weak<engine::Image> _imgBadge;
    engine::Weak<engine::Text> _txt;

    virtual engine::Task<engine::Unit> SetData(const InGameEvents::KinoaDUIBadgeData* data);
    void CancelDownload() { _loadImageCancellationTokenSource.Cancel(); }

protected:
    void OnDestroy() override;

private:
    struct Designed {
        engine::Sprite Sprite;
        engine::Color Color;
    };
    std::optional<engine::Vector2> designedPosition;
    std::optional<Designed> designedBackground;
    std::optional<engine::Color> designedTextColor;
    DUIPictureDownload _loadImageCancellationTokenSource;
};
