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
}

namespace InGameEvents {
class KinoaDUIImageData;
}

// A picture of an event popup: its position and, when the message gives one,
// a downloaded picture in place of the designed one.
class DUIImage : public engine::Component {
public:
    engine::Weak<engine::Image> _img;

    // Completes when the picture is in place (at once without one to fetch);
    // fails or ends cancelled with its download.
    virtual engine::Task<engine::Unit> SetData(const InGameEvents::KinoaDUIImageData* data);
    engine::Image* Image();
    void CancelDownload() { _loadImageCancellationTokenSource.Cancel(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<engine::Vector2> designedPosition;
    std::optional<engine::Sprite> designedSprite;
    DUIPictureDownload _loadImageCancellationTokenSource;
};
