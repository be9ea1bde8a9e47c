#pragma once

#include <string>
#include <vector>

namespace sdk {

// What the local games services show for one screen: the player's best
// scores, or every achievement with its progress.
struct GamesServicesBoard {
    enum class Kind { Leaderboard, Achievements };
    struct Row {
        // The game's achievement id, or the rank of a score ("1").
        std::string Key;
        std::string Label;
        std::string Value;
        bool Done = false;
    };
    Kind Type = Kind::Leaderboard;
    std::vector<Row> Rows;
};

} // namespace sdk
