#pragma once

#include <vector>

namespace Corvend::Utils {

class RandomUtil {
public:
    // The integers from..to-1 in random order, the first `count` of them.
    static std::vector<int> GetNonRepeatingRandomNumbers(int from, int to, int count);
};

} // namespace Corvend::Utils
