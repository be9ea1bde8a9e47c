#include "foundation/core/Broadcaster.h"

#include "foundation/core/IBroadcastSubscriberManual.h"

#include <algorithm>

Broadcaster::Entry Broadcaster::MakeEntry(IBroadcastSubscriber* subscriber) {
    Entry entry;
    entry.Subscriber = subscriber;
    entry.Serial = nextSerial++;
    // A component listener can be destroyed without unsubscribing; its life
    // token lets the bus skip it instead of calling into freed memory.
    if (auto* object = dynamic_cast<engine::Object*>(subscriber)) {
        entry.Life = object->LifeToken();
        entry.Watched = true;
    }
    return entry;
}

void Broadcaster::Prune(std::vector<Entry>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.IsAlive(); }), list.end());
}

bool Broadcaster::IsListed(const IBroadcastSubscriber* subscriber) {
    Prune(subscribers);
    return std::any_of(subscribers.begin(), subscribers.end(),
                       [&](const Entry& e) { return e.Subscriber == subscriber; });
}

bool Broadcaster::IsStillRegistered(const std::string& eventId, uint64_t serial) const {
    auto it = eventSubscribers.find(eventId);
    if (it == eventSubscribers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Entry& e) { return e.Serial == serial; });
}

void Broadcaster::DispatchEvent(const std::string& eventId, const std::any& data) {
    auto it = eventSubscribers.find(eventId);
    if (it == eventSubscribers.end()) return;
    Prune(it->second);
    // Deliver to the listeners registered when the event was raised, skipping any
    // that a listener removed (or destroyed) meanwhile.
    const std::vector<Entry> snapshot = it->second;
    for (const Entry& entry : snapshot) {
        if (!entry.IsAlive() || !IsStillRegistered(eventId, entry.Serial)) continue;
        entry.Subscriber->OnEvent(eventId, data);
    }
}

void Broadcaster::AddSubscriber(IBroadcastSubscriber* subscriber) {
    if (subscriber == nullptr || IsListed(subscriber)) return;
    subscribers.push_back(MakeEntry(subscriber));
    for (const std::string& id : subscriber->GetSubscribeEvents()) AddEventSubscriber(id, subscriber);
}

void Broadcaster::RemoveSubscriber(IBroadcastSubscriber* subscriber) {
    if (subscriber == nullptr || !IsListed(subscriber)) return;
    subscribers.erase(std::find_if(subscribers.begin(), subscribers.end(),
                                   [&](const Entry& e) { return e.Subscriber == subscriber; }));
    for (const std::string& id : subscriber->GetSubscribeEvents()) RemoveEventSubscriber(id, subscriber);
}

void Broadcaster::AddEventSubscriber(const std::string& eventId, IBroadcastSubscriber* subscriber) {
    if (subscriber == nullptr) return;
    std::vector<Entry>& list = eventSubscribers[eventId];
    Prune(list);
    list.push_back(MakeEntry(subscriber));
}

void Broadcaster::RemoveEventSubscriber(const std::string& eventId, IBroadcastSubscriber* subscriber) {
    auto it = eventSubscribers.find(eventId);
    if (it == eventSubscribers.end()) return;
    std::vector<Entry>& list = it->second;
    Prune(list);
    auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.Subscriber == subscriber; });
    if (found != list.end()) list.erase(found);
}

void Broadcaster::Start() {
    Prune(subscribers);
    std::vector<Entry> listed;
    std::vector<IBroadcastSubscriber*> ordinary;
    for (IBroadcastSubscriber* found : GetRuntime().FindObjectsOfType<IBroadcastSubscriber>(engine::Inactive::Include)) {
        if (dynamic_cast<IBroadcastSubscriberManual*>(found) != nullptr) continue;
        listed.push_back(MakeEntry(found));
        ordinary.push_back(found);
    }
    // A manual listener stays listed only when it has added itself: listing one
    // that has not would make its own AddSubscriber, when it becomes active, a
    // no-op, and it would never hear an event.
    for (const Entry& entry : subscribers)
        if (dynamic_cast<IBroadcastSubscriberManual*>(entry.Subscriber) != nullptr) listed.push_back(entry);
    subscribers = std::move(listed);
    for (IBroadcastSubscriber* subscriber : ordinary)
        for (const std::string& id : subscriber->GetSubscribeEvents()) AddEventSubscriber(id, subscriber);
}
