#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Scheduler.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class Image;
}

// The effect layer drawn over one cell: line-completion preview, selection
// frame, burst on clearing, pop-in of a landed content and the revive flash.
class BlockEfxController : public engine::Component {
public:
    // Second picture of a block over the cell.
    engine::Weak<engine::Image> block;
    // Selection frame.
    engine::Weak<engine::Image> border;
    engine::Weak<engine::Image> rescueBg;
    engine::Weak<engine::Image> rescueBlock;

    // Seconds of the pop-in of a landed content, from 0.75 scale.
    static constexpr float CreatingDuration = 0.5f;
    static constexpr float RescueDuration = 0.35f;

    // Frame scaled in over `duration`; the overlay shows `blockSpriteTag` after
    // a tenth of it (frame only for an empty tag).
    void ShowBlockEfx(const std::string& blockSpriteTag, float duration);
    void ShowSelectedEfx(float duration);
    void Hide();
    // Hides the layer and plays a pooled "BrokenEffect" at the cell with `blockSpriteTag`.
    void PlayBrokenEfx(const std::string& blockSpriteTag);
    void ShowCreatingEfx(const engine::Sprite& blockSprite, std::function<void()> onComplete);
    void ShowRescueEfx();

    const std::string& BlockSpriteTag() const { return blockSpriteTag; }
    void SetBlockSpriteTag(const std::string& value) { blockSpriteTag = value; }

    bool IsOverlayShown() const;
    bool IsBorderShown() const;
    bool IsOverlayPending() const { return showBlockHandle.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void CancelShowBlock();

    std::string blockSpriteTag;
    engine::ScheduleHandle showBlockHandle;
    engine::ScheduleHandle showRescueEnd;
};
