#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard while SDL video is up (a window exists), else a
// clipboard of this process, so headless runs and tests behave the same.
// With a window, call it from the main thread, as SDL wants.
class Clipboard {
public:
    static void Set(std::string_view text);
    static std::string Get();
    static bool HasText() { return !Get().empty(); }
};

} // namespace engine
