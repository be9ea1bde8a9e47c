#pragma once

#include "foundation/GameMode.h"

#include <cstdint>
#include <string>
#include <string_view>

class ProgressData;
class TilvaroUserData;

namespace resilience {

// What a save of the player record held, as one line of text without spaces:
// who the player is, what they own and bought, and each running game (its
// counters, a hash of the board rows and the offered shapes). The killed game
// writes it for every save it completes; the check compares it with the
// record read back from the file, so a value the file lost shows by name.
class SaveDigest {
public:
    // The run a save writes for its mode when a play scene tracks it: every
    // save snapshots the live run, whichever object the record holds.
    struct LiveRun {
        GameMode Mode = GameMode::Mode9x9Normal;
        const ProgressData* Run = nullptr;
    };

    static std::string Of(const TilvaroUserData& record);
    static std::string Of(const TilvaroUserData& record, const LiveRun& live);
    static std::string OfRun(const ProgressData& run);

    // 64-bit FNV-1a, as 16 hexadecimal digits.
    static std::string HashText(std::string_view bytes);
};

} // namespace resilience
