/*
 * Draws distinct integers by shuffling the whole range and keeping its front.
 */
#include "foundation/utils/Corvend/RandomUtil.h"

#include "foundation/utils/Corvend/Extensions.h"

#include <algorithm>

namespace Corvend::Utils {

std::vector<int> RandomUtil::GetNonRepeatingRandomNumbers(int from, int to, int count) {
    std::vector<int> numbers;
    for (int i = from; i < to; ++i) numbers.push_back(i);
    Extensions::Shuffle(numbers);
    // The clamp stops resize from padding with zeros: 3 to 6 with count 5 gives three numbers.
    numbers.resize(static_cast<size_t>(std::clamp(count, 0, static_cast<int>(numbers.size()))));
    return numbers;
}

} // namespace Corvend::Utils
