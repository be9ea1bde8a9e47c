#pragma once

#include <functional>
#include <map>
#include <string>

namespace sdk {

// Firebase cloud messaging: the two notices the game listens to. They may
// arrive on any thread.
class FirebaseMessagingSdk {
public:
    struct Message {
        std::string From;
        std::map<std::string, std::string> Data;
    };

    virtual ~FirebaseMessagingSdk() = default;
    virtual void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
    virtual void SetMessageReceivedHandler(std::function<void(const Message&)> handler) = 0;
};

} // namespace sdk
