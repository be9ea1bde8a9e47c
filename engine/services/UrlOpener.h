#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web links in the player's browser: http and https only (see HttpUrl),
// through "xdg-open" with the URL as its one argument, never through a shell.
// Refusals and failures are logged.
class UrlOpener {
public:
    // Starts a program from its argv; true when it started. Tests install one
    // that records instead of launching a browser.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool Open(std::string_view url);

    // An empty launcher puts the real one back.
    static void SetLauncher(Launcher launcher);
    static bool LaunchWithSystem(const std::vector<std::string>& argv);
};

} // namespace engine
