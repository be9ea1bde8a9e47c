#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TilvaroUserData;

namespace resilience {

// The next launch after a kill, in this process: the preferences and the
// player record are loaded from the folder as the game loads them, and a
// headless play scene starts the classic run, which must take up the saved
// run with its board, shapes and counters. The folder is changed as a launch
// changes it, so it should be a copy. A running game still kept in the
// preferences by an earlier version is the one to take up. Returns the
// problems found.
class RestoreCheck {
public:
    // Runs once the run has started, with the record the launch loaded.
    using AfterLaunch = std::function<void(const TilvaroUserData& record, std::vector<std::string>& problems)>;

    static std::vector<std::string> Check(const std::filesystem::path& folder, const AfterLaunch& afterLaunch = {});
};

} // namespace resilience
