#pragma once

#include "foundation/core/IBroadcastSubscriber.h"
#include "foundation/core/SingletonComponent.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The play scene's event bus: named events with one untyped payload, delivered
// synchronously to the listeners of that name in registration order.
//
// Listeners may add or remove listeners while an event is delivered: a listener
// removed during a delivery is not called later in it, one added is called from
// the next delivery on. A listener whose scene object has been destroyed is
// skipped and forgotten. A listener's exception is not caught here: it leaves
// DispatchEvent and ends that delivery.
class Broadcaster : public SingletonComponent<Broadcaster> {
public:
    void DispatchEvent(const std::string& eventId, const std::any& data = {});
    void AddSubscriber(IBroadcastSubscriber* subscriber);
    void RemoveSubscriber(IBroadcastSubscriber* subscriber);
    void AddEventSubscriber(const std::string& eventId, IBroadcastSubscriber* subscriber);
    void RemoveEventSubscriber(const std::string& eventId, IBroadcastSubscriber* subscriber);

protected:
    // Bus start: registers every ordinary listener of the loaded scenes.
    void Start() override;

private:
    struct Entry {
        IBroadcastSubscriber* Subscriber = nullptr;
        // Set for listeners that are scene components or other engine objects.
        std::weak_ptr<const void> Life;
        bool Watched = false;
        uint64_t Serial = 0;
        bool IsAlive() const { return !Watched || !Life.expired(); }
    };

    Entry MakeEntry(IBroadcastSubscriber* subscriber);
    bool IsListed(const IBroadcastSubscriber* subscriber);
    bool IsStillRegistered(const std::string& eventId, uint64_t serial) const;
    static void Prune(std::vector<Entry>& list);

    std::vector<Entry> subscribers;
    std::map<std::string, std::vector<Entry>> eventSubscribers;
    uint64_t nextSerial = 1;
};
