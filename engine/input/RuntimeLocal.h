#pragma once

#include "engine/scene/Runtime.h"

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

// One T per runtime, made on first use and destroyed with the runtime: the
// instance is owned by a listener on the runtime's FrameEnded event, so it goes
// when the runtime's events go. A runtime made later at the same address gets a
// fresh instance. Hand out references only for the length of a call.
template <class T>
class RuntimeLocal {
public:
    static T& Of(Runtime& runtime) {
        auto& instances = Instances();
        if (auto it = instances.find(&runtime); it != instances.end())
            if (auto alive = it->second.lock()) return *alive;
        std::erase_if(instances, [](const auto& entry) { return entry.second.expired(); });
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            made = std::make_shared<T>(runtime);
        else
            made = std::make_shared<T>();
        runtime.FrameEnded.Add([owner = made] {});
        instances[&runtime] = made;
        return *made;
    }

    // The instance if one was made; never makes one (for use while a runtime shuts down).
    static T* Find(Runtime& runtime) {
        auto& instances = Instances();
        auto it = instances.find(&runtime);
        if (it == instances.end()) return nullptr;
        auto alive = it->second.lock();
        return alive.get();
    }

private:
    static std::unordered_map<const Runtime*, std::weak_ptr<T>>& Instances() {
        static std::unordered_map<const Runtime*, std::weak_ptr<T>> instances;
        return instances;
    }
};

} // namespace engine
