#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Which draw calls of two frames have no partner in the other: the removals
// and additions of a shortest edit script (Myers' difference algorithm), so
// two changes far apart in the call list stay two small changes. It costs
// about (calls x edits), and gives up past `limit` edits.
class FrameDiff {
public:
    using Same = std::function<bool(size_t before, size_t after)>;

    // False when the frames differ by more than `limit` edits; `removed` holds
    // indices of `before`, `added` of `after`.
    static bool Compare(size_t before, size_t after, const Same& same, size_t limit, std::vector<size_t>& removed,
                        std::vector<size_t>& added);
};

} // namespace engine
