#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast callback. Listeners may add or remove listeners (themselves
// included) while it is being invoked: removed ones are not called again, added
// ones are called from the next invocation on.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Listener listener) {
        if (!listener) return 0;
        Id id = nextId++;
        listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Remove(Id id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->first == id) {
                listeners.erase(it);
                return;
            }
        }
    }
    void Clear() { listeners.clear(); }
    size_t Count() const { return listeners.size(); }
    bool Empty() const { return listeners.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners;
        for (auto& [id, fn] : snapshot) {
            if (!Contains(id)) continue;
            (*fn)(args...);
        }
    }

private:
    bool Contains(Id id) const {
        for (const auto& entry : listeners)
            if (entry.first == id) return true;
        return false;
    }
    std::vector<std::pair<Id, std::shared_ptr<Listener>>> listeners;
    Id nextId = 1;
};

} // namespace engine
