#pragma once

#include <any>
#include <string>
#include <vector>

// A listener of the play scene's event bus. Payloads are untyped; each event id
// documents what it carries (an empty std::any for "none").
class IBroadcastSubscriber {
public:
    virtual ~IBroadcastSubscriber() = default;
    virtual std::vector<std::string> GetSubscribeEvents() = 0;
    virtual void OnEvent(const std::string& eventId, const std::any& data) = 0;
};
