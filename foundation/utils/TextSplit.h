#pragma once

#include <string_view>
#include <vector>

// Cuts text at every separator, keeping empty pieces ("a,,b" gives "a", "", "b").
// The pieces view the original text.
inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
