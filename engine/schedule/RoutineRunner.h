#pragma once

#include "engine/schedule/Routine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RoutineRunner;

// Identifies one started routine. Reads as not running once it finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    uint64_t Id() const { return id; }
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineRunner;
    explicit RoutineHandle(uint64_t i) : id(i) {}
    uint64_t id = 0;
};

// Runs every started routine. Each belongs to an owner key (a component) and
// ends when stopped, when it returns, when it throws (logged) or when its owner
// token expires. Routines are indexed by owner key, so stopping or counting an
// owner's routines costs what that owner runs, not what the whole game runs.
class RoutineRunner {
public:
    using Owner = std::weak_ptr<const void>;

    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the first step at once; returns an invalid handle when the routine already ended.
    RoutineHandle Start(Routine routine, const void* ownerKey, Owner owner, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopByName(const void* ownerKey, const std::string& name);
    void StopAll(const void* ownerKey);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return byId.size(); }
    size_t CountFor(const void* ownerKey) const;

    // Resumes the routines whose waits are over. `endOfFrame` selects the waits for the end of the frame.
    void Resume(int64_t frame, Ticks scaled, Ticks unscaled, bool endOfFrame);
    void Clear();

private:
    struct Entry {
        uint64_t Id = 0;
        const void* OwnerKey = nullptr;
        Owner OwnerToken;
        bool HasOwner = false;
        std::string Name;
        Routine::Handle Root;
        detail::RoutineWait Wait;
        bool Running = false;
        bool StopRequested = false;
        bool Dead = false;
    };

    void Step(Entry& entry);
    void Kill(Entry& entry);
    // Stops the owner's routines that `select` picks.
    template <class Select>
    void StopOwned(const void* ownerKey, Select&& select);
    void Unindex(const Entry& entry);
    bool IsDue(Entry& entry, int64_t frame, Ticks scaled, Ticks unscaled, bool endOfFrame);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<uint64_t, Entry*> byId;
    // The live routines of each owner key, in no particular order.
    std::unordered_map<const void*, std::vector<Entry*>> byOwner;
    std::vector<Entry*> stopping; // scratch of StopOwned
    uint64_t nextId = 1;
};

} // namespace engine
