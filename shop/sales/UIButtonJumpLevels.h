#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/design/ShopItem.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// The journey play screen's offer to skip ahead: on the journey levels the
// remote value "JumpLevelsIapConfig" names, it sells a jump to a later level,
// then moves the player there and starts that level.
class UIButtonJumpLevels : public engine::Component {
public:
    static constexpr const char* ShopItemId = "jump_levels_IAP";
    static constexpr const char* PurchasePlace = "ingame";
    static constexpr const char* LevelFormat = "LVL {0}";

    engine::Weak<engine::Text> txtLevel;
    engine::Weak<engine::Button> btnBuy;

    // Each time the play screen shows its level: shows the button where the
    // offer stands, hides it for good once bought; otherwise leaves it as it is.
    void TryShow();
    void OnBuy();

    int LevelShow() const { return _levelShow; }
    int LevelHide() const { return _levelHide; }
    int JumpLevels() const { return _jumpLevels; }

    // What a "JumpLevelsIapConfig" text says; none (logged once per text) when it is malformed.
    struct Config {
        int LevelShow = 0;
        int LevelHide = 0;
        int JumpLevels = 0;
    };
    static std::optional<Config> Parse(const std::string& text);

private:
    void SetShown(bool shown);

    std::shared_ptr<Design::ShopItem> shopItem;
    int _levelShow = 0;
    int _levelHide = 0;
    int _jumpLevels = 0;
};
