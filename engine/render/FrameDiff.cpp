/*
 * Finds the shortest list of removals and additions that turns one call list into another. Round d
 * extends every path with d edits as far as matching calls allow, and the first path to reach the
 * end of both lists is walked back to name its edits. The indices therefore come out from last to
 * first, and both lists stay empty on failure.
 */
#include "engine/render/FrameDiff.h"

#include <algorithm>

namespace engine {

bool FrameDiff::Compare(size_t before, size_t after, const Same& same, size_t limit, std::vector<size_t>& removed,
                        std::vector<size_t>& added) {
    removed.clear();
    added.clear();
    const long n = static_cast<long>(before), m = static_cast<long>(after);
    const long most = static_cast<long>(std::min(limit, before + after));
    // Leaves a spare slot at each end, so k - 1 and k + 1 stay in the array at the outermost
    // diagonals.
    const long offset = most + 1;
    // furthest[k + offset]: how far along `before` the best path on diagonal k (x - y) reaches.
    std::vector<long> furthest(static_cast<size_t>(2 * most + 3), 0);
    std::vector<std::vector<long>> trace;
    for (long d = 0; d <= most; ++d) {
        // Saved before round d changes it, so trace[d] holds what round d - 1 reached, which the
        // walk back needs.
        trace.push_back(furthest);
        for (long k = -d; k <= d; k += 2) {
            long x;
            if (k == -d || (k != d && furthest[k - 1 + offset] < furthest[k + 1 + offset])) x = furthest[k + 1 + offset];
            else x = furthest[k - 1 + offset] + 1;
            long y = x - k;
            while (x < n && y < m && same(static_cast<size_t>(x), static_cast<size_t>(y))) ++x, ++y;
            furthest[k + offset] = x;
            if (x < n || y < m) continue;
            // Walk back through the saved rows to name the edits.
            for (long e = d; e > 0; --e) {
                const std::vector<long>& row = trace[static_cast<size_t>(e)];
                const long kk = x - y;
                const bool down = kk == -e || (kk != e && row[kk - 1 + offset] < row[kk + 1 + offset]);
                const long px = row[(down ? kk + 1 : kk - 1) + offset];
                const long py = px - (down ? kk + 1 : kk - 1);
                // For A B against B, the path steps past A and then matches B, so removed gets 0
                // and added nothing.
                if (down) added.push_back(static_cast<size_t>(py));
                else removed.push_back(static_cast<size_t>(px));
                x = px;
                y = py;
            }
            return true;
        }
    }
    return false;
}

} // namespace engine
