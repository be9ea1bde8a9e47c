#pragma once

#include <string>

namespace engine {

struct DropdownOption {
    std::string Text;
    // A sprite path shown beside the text in the list; empty for none.
    std::string Sprite;
};

} // namespace engine
