#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/core/TypeName.h"
#include "foundation/utils/EnumText.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

class EnumUtilsCustom {
public:
    // A defined value of T, uniformly drawn from those not excepted; with every
    // value excepted, an error and T's zero value.
    template <class T, class... Excepts>
    static T Random(Excepts... excepts) {
        const std::initializer_list<T> excluded{static_cast<T>(excepts)...};
        std::vector<T> left;
        for (T value : EnumText::Values<T>())
            if (std::find(excluded.begin(), excluded.end(), value) == excluded.end()) left.push_back(value);
        if (left.empty()) {
            engine::Log::Error("Can not get random values of enum " + TypeName<T>());
            return T{};
        }
        return left[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(left.size())))];
    }
};
