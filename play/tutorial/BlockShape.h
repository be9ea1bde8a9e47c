#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <optional>
#include <string>
#include <vector>

class Block;
class BlockShape;
class GameModeSettings;

namespace engine {
class GameObject;
}

namespace Corvend::Tutorial {

class GamePlay;
class TutorialShapeTemplate;

using BlockList = std::vector<::Block*>;

// A scripted shape of the tutorial row. Its object is built as an offered
// play shape, whose tiles, touch area, preview state, lift and return it uses;
// that play shape stays disabled, and this component takes the pointer: it
// previews and drops against the tutorial board, in one colour of its own,
// without gem tiles or bus events.
class BlockShape : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    std::string spriteTag;
    engine::Sprite thisBlockSprite;
    // The board it drops into; the scene's tutorial board when not set.
    engine::Weak<GamePlay> gamePlay;

    // The rim a tile shows while its drop would complete a line.
    static constexpr const char* BorderSpriteTag = "Highlight";

    // A shape object under `parent`, turned by `rotation` degrees with its tiles upright.
    static BlockShape& Create(engine::GameObject& parent, const TutorialShapeTemplate& shape,
                              const GameModeSettings& mode, float rotation);

    // The play shape this one drives (on the same object).
    ::BlockShape& Shape() const { return *shape.Get(); }
    bool IsPlaced() const;

    // Every tile takes the theme sprite of the tag.
    void SetSpriteTag(const std::string& tag);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Previews the cells under the tiles and the lines they would complete; answers whether there is a target.
    bool CheckCanPlaceShapeExecGems();
    // Writes the tiles into the target and clears the completed lines; `broken` is the number of cleared cells.
    bool TryPlacingShapeExecGems(int& broken);
    // Drops every preview mark of this shape and of the board.
    void StopPreview();

protected:
    void Update() override;

private:
    GamePlay* Board() const;
    engine::Vector3 DragPosition(const engine::PointerEventData& eventData) const;
    void Release();

    engine::Weak<::BlockShape> shape;
    bool pressed = false;
};

} // namespace Corvend::Tutorial
