#pragma once

#include <string>
#include <vector>

class TilvaroUserData;

// The counts a save file holds (stocks, bought and played times, streaks,
// levels) can only be so low: one below its range, from a damaged or edited
// file, would show as a debt or break the level bookkeeping. As the record is
// read each is set to the nearest valid value.
class SavedCounts {
public:
    // Returns each count it moved, as "SecuredData.SkipAdTickets -3 -> 0".
    static std::vector<std::string> Clamp(TilvaroUserData& record);
};
