#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Whether JSON text nests arrays and objects no deeper than `limit`, counted
// outside strings before a parser sees it (deep nesting would exhaust the stack).
bool JsonWithinDepth(std::string_view text, size_t limit);

} // namespace engine
