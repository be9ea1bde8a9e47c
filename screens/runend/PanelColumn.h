#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

// A panel's items stacked down from its top edge in the order added, each
// centred across the panel. A hidden item gives up its room, unless it keeps
// it (a button that appears later), and the panel takes the height of what is
// left; its top edge stays where it was when the column was made, so the title
// does not move. The items' heights are their sizes.
class PanelColumn {
public:
    PanelColumn() = default;
    PanelColumn(engine::GameObject& panel, float topPadding, float bottomPadding);

    // `gap` is the room above the item, after the shown item before it.
    void Add(engine::GameObject& item, float gap, bool keepsRoom = false);
    // Places the shown items and sizes the panel; returns the panel's height (0 without a panel).
    float Restack();

private:
    struct Item {
        engine::Weak<engine::GameObject> Object;
        float Gap = 0;
        bool KeepsRoom = false;
    };

    engine::Weak<engine::GameObject> panel;
    float topPadding = 0;
    float bottomPadding = 0;
    std::vector<Item> items;
};
