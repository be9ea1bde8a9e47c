/*
 * Picks an index by weight, walking the running sum up to one uniform draw.
 */
#include "foundation/utils/RandomUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

int RandomUtils::GetRandomIndex(const std::vector<float>& ratios) {
    float total = 0;
    for (float ratio : ratios) total += ratio;
    float draw = engine::Random::Shared().Range(0.f, total);
    float running = 0;
    for (size_t i = 0; i < ratios.size(); ++i) {
        running += ratios[i];
        // With ratios {1, 3}, a draw of 2.5 passes index 0 (sum 1) and stops at index 1 (sum 4).
        if (running >= draw) return static_cast<int>(i);
    }
    engine::Log::Error("Error selecting random index.");
    return -1;
}
