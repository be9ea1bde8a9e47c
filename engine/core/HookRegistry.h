#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Whether a hook may stay empty in the running game. Most hooks are the way a
// lower folder calls up into a higher one, so an empty one means a feature
// that silently does nothing; a few are empty on purpose (their empty value is
// the real behaviour, or only tests fill them) and say why beside them.
enum class HookNeed { Required, Optional };

// Every hook of the game, listed by name with the folder expected to fill it.
// Hooks add themselves when they are made and leave when they go, so the list
// holds the static hooks of every linked class and the hooks of live objects.
class HookRegistry {
public:
    struct Entry {
        std::string Name;
        std::string FilledBy;
        HookNeed Need = HookNeed::Required;
        bool Filled = false;
    };

    static HookRegistry& Instance();

    // `isFilled` is asked whenever the list is read; `owner` identifies the registration for Remove.
    void Add(const void* owner, std::string name, std::string filledBy, HookNeed need, std::function<bool()> isFilled);
    void Remove(const void* owner);

    // Sorted by name; a hook registered more than once (several live objects) is listed once, filled when all are.
    std::vector<Entry> Entries() const;
    // The names of the required hooks that are empty now.
    std::vector<std::string> EmptyRequired() const;
    // One warning line per empty required hook; returns how many there were.
    size_t WarnEmptyRequired() const;

private:
    struct Registration {
        const void* Owner;
        Entry Info;
        std::function<bool()> IsFilled;
    };
    HookRegistry() = default;
    mutable std::mutex mutex;
    std::vector<Registration> registrations;
};

// A registration for a hook kept in some other form (a shared object, a set of
// functions behind an Install call): it lists the hook while it lives.
class HookRegistration {
public:
    HookRegistration(const char* name, const char* filledBy, HookNeed need, std::function<bool()> isFilled) {
        HookRegistry::Instance().Add(this, name, filledBy, need, std::move(isFilled));
    }
    ~HookRegistration() { HookRegistry::Instance().Remove(this); }
    HookRegistration(const HookRegistration&) = delete;
    HookRegistration& operator=(const HookRegistration&) = delete;
};

} // namespace engine
