#pragma once

#include "engine/ui/Sprite.h"

#include <algorithm>
#include <vector>

// One praise level of the wow texts: the picture shown with it.
struct EffectConfig {
    engine::Sprite FeedbackSprite;
};

// The config of a level counted from 1: level 1 and below take the first
// entry, levels past the end the last. Null for an empty list.
template <class T>
const T* ConfigForLevel(const std::vector<T>& configs, int level) {
    if (configs.empty()) return nullptr;
    int last = static_cast<int>(configs.size()) - 1;
    return &configs[static_cast<size_t>(std::clamp(level - 1, 0, last))];
}
