#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a program with the given arguments and no shell in between, so no
// argument is ever parsed as a command. The program is found on PATH. The
// child is reaped in the background; the game does not wait for it.
class ProcessLauncher {
public:
    // argv[0] is the program. False (with `error` set) when it cannot be started,
    // for example because it is not installed.
    static bool Start(const std::vector<std::string>& argv, std::string* error = nullptr);
};

} // namespace engine
