#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/social/GamesServicesBoard.h"

#include <vector>

namespace engine {
class GameObject;
class Runtime;
class Text;
} // namespace engine

// What the local games services draw over the whole game: the leaderboard of
// the player's best scores or the list of achievements with their progress,
// on a canvas of its own in the scene kept across loads. Made on first use.
class GamesServicesOverlay : public engine::Component {
public:
    static constexpr int SortOrder = 1700;
    static constexpr size_t MaxRows = 15;

    engine::Weak<engine::GameObject> board;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> empty;
    std::vector<engine::Weak<engine::GameObject>> rows;

    static GamesServicesOverlay& Of(engine::Runtime& runtime);
    static void Present(const sdk::GamesServicesBoard& board);

    void Show(const sdk::GamesServicesBoard& shown);
    void Close();
    bool IsShowing() const;
};
