#pragma once

#include "sdk/messaging/FirebaseMessagingSdk.h"

namespace sdk {

// A desktop receives no cloud messages; the handlers are kept and never called.
class LocalFirebaseMessaging final : public FirebaseMessagingSdk {
public:
    void SetTokenReceivedHandler(std::function<void(const std::string&)> handler) override { onToken = std::move(handler); }
    void SetMessageReceivedHandler(std::function<void(const Message&)> handler) override { onMessage = std::move(handler); }

private:
    std::function<void(const std::string&)> onToken;
    std::function<void(const Message&)> onMessage;
};

} // namespace sdk
