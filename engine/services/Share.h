#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The share sheet. This machine has none, so the text and the link go to the
// clipboard, ready to paste, and that counts as shared. The answer always
// comes later, on the main thread, as it would from a real sheet; a call from
// another thread does its copying there too.
class Share {
public:
    using Callback = std::function<void(bool shared)>;

    // Copies "text link" (either may be empty); nothing to share answers false.
    static void ShareText(std::string_view text, std::string_view link, Callback callback);
};

} // namespace engine
