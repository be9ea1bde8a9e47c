#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ProgressData;
class TilvaroUserData;

namespace resilience {

// A data folder as an earlier version of the game left it: the older save
// file "usr.bin", and in the preferences the bought flags, booster counts and
// a running game kept there by older code. The first launch of this version
// takes all of it over once; killed at any moment, the next launch must
// finish that without losing or doubling anything.
class EarlierVersion {
public:
    static constexpr const char* PlayerId = "5e1f0c2a-7d3b-4c8e-9a61-2b4f8d0e3c17";

    static void Write(const std::filesystem::path& folder);
    // The running game kept in the preferences, as a launch takes it over.
    static ProgressData Run();

    // What a record is after the takeover. A session that has played since may
    // have changed the stocks, so only what it cannot change is checked then.
    static std::vector<std::string> CheckTakenOver(const TilvaroUserData& record, const std::filesystem::path& folder,
                                                   bool sessionMayHavePlayed);
};

} // namespace resilience
