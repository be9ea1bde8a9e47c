#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Header lines in the order they were sent or received; names keep their case.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// HTTP header names compare without regard to ASCII case.
inline bool WebHeaderNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

} // namespace engine
