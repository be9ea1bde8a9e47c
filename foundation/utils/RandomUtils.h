#pragma once

#include <vector>

class RandomUtils {
public:
    // A weighted choice: the first index whose running sum reaches a draw in
    // [0, total]; -1 (with an error) when none does.
    static int GetRandomIndex(const std::vector<float>& ratios);
};
