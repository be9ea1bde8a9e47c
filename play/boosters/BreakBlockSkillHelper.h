#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class Block;
class BreakBlockSkillButton;
class GamePlay;

// The hammer overlay: one tap target per board cell; a tap breaks the filled
// cells around it.
class BreakBlockSkillHelper : public engine::Component {
public:
    struct Size {
        int x = 1;
        int y = 1;
    };
    // Rows (x) and columns (y) of reach on each side of the tapped cell.
    Size breakSize;
    engine::Weak<engine::Button> hideButton;
    // The engine template (by name) a tap target is built from; its root carries the BreakBlockSkillButton.
    std::string breakButtonTemplate = DefaultButtonTemplate;
    engine::Weak<engine::GameObject> breakButtonsContainer;
    // Row-major, one per board cell.
    std::vector<engine::Weak<BreakBlockSkillButton>> breakButtons;
    std::function<void()> onBreakBlocksSuccessful;
    std::function<void()> onClosedUnused;
    // Asked at the tap: false (the stock ran out while the overlay waited) closes it unused.
    std::function<bool()> canStillPay;
    // Found in the scene when not set.
    engine::Weak<GamePlay> gamePlay;

    void LoadBreakButtons();
    // `onClosedUnused` runs when the overlay closes without breaking anything.
    void Show(std::function<void()> onBreakBlocksSuccessful, std::function<void()> onClosedUnused = {},
              std::function<bool()> canStillPay = {});
    void Hide();
    void OnBreakAtBlock(int row, int col);
    std::vector<Block*> GetBreakingBlock(int centerRow, int centerCol);
    void BreakBlocks(const std::vector<Block*>& blocks);

    bool IsShown() const;

    static constexpr const char* HammerEffectPool = "HammerSkillEffect";
    static constexpr const char* DefaultButtonTemplate = "BreakBlockSkillButton";
    static constexpr const char* BreakLogFormat = "Break at: ({0},{1})";

private:
    GamePlay* Board();
    void SetCloseInteractable(bool value);
    void ShowContainer(bool value);
    // Takes the stored callback, so it runs at most once.
    std::function<void()> TakeCallback();
};
