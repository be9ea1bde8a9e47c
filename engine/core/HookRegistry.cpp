/*
 * Keeps a mutex-guarded list of hook registrations and reports which hooks are filled. Entries
 * merges the registrations by name, asking each callback afresh, and the required-hook queries
 * filter its result. They log or collect after the lock is released.
 */
#include "engine/core/HookRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>

namespace engine {

HookRegistry& HookRegistry::Instance() {
    // Built on first use, so static hooks in other source files can register before main whatever
    // their initialisation order.
    static HookRegistry registry;
    return registry;
}

void HookRegistry::Add(const void* owner, std::string name, std::string filledBy, HookNeed need,
                       std::function<bool()> isFilled) {
    std::lock_guard lock(mutex);
    registrations.push_back({owner, {std::move(name), std::move(filledBy), need, false}, std::move(isFilled)});
}

void HookRegistry::Remove(const void* owner) {
    std::lock_guard lock(mutex);
    std::erase_if(registrations, [owner](const Registration& r) { return r.Owner == owner; });
}

std::vector<HookRegistry::Entry> HookRegistry::Entries() const {
    std::map<std::string, Entry> byName;
    {
        // The callbacks run under this lock, and the mutex is not recursive: an `isFilled` that
        // adds or removes a hook would deadlock. In return, a Remove on another thread waits until
        // the pass is over.
        std::lock_guard lock(mutex);
        for (const Registration& registration : registrations) {
            const bool filled = registration.IsFilled && registration.IsFilled();
            auto [at, added] = byName.try_emplace(registration.Info.Name, registration.Info);
            // The first registration sets the value and later ones are ANDed in: filled, empty,
            // filled gives true, false, false. Need and FilledBy stay those of the first.
            at->second.Filled = added ? filled : at->second.Filled && filled;
        }
    }
    std::vector<Entry> out;
    out.reserve(byName.size());
    for (auto& [name, entry] : byName) out.push_back(std::move(entry));
    return out;
}

std::vector<std::string> HookRegistry::EmptyRequired() const {
    std::vector<std::string> out;
    for (const Entry& entry : Entries())
        if (entry.Need == HookNeed::Required && !entry.Filled) out.push_back(entry.Name);
    return out;
}

size_t HookRegistry::WarnEmptyRequired() const {
    size_t empty = 0;
    for (const Entry& entry : Entries()) {
        if (entry.Need != HookNeed::Required || entry.Filled) continue;
        Log::Warning("[HookRegistry] Required hook left empty: " + entry.Name + " (to be filled by " + entry.FilledBy +
                     ")");
        ++empty;
    }
    return empty;
}

} // namespace engine
