/*
 * Stands in for cloud messaging in tests: each setter records its call and keeps the handler in
 * place of the earlier one, and no notice arrives unless the test calls a kept handler.
 */
#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/messaging/FirebaseMessagingSdk.h"

namespace sdk {

// Records "SetTokenReceivedHandler" and "SetMessageReceivedHandler"; a test
// delivers notices through the kept handlers.
class FakeFirebaseMessaging final : public FirebaseMessagingSdk {
public:
    void SetTokenReceivedHandler(std::function<void(const std::string&)> handler) override {
        Calls.Record("SetTokenReceivedHandler");
        OnToken = std::move(handler);
    }
    void SetMessageReceivedHandler(std::function<void(const Message&)> handler) override {
        Calls.Record("SetMessageReceivedHandler");
        OnMessage = std::move(handler);
    }

    // Empty until its setter runs; calling an empty std::function throws std::bad_function_call.
    std::function<void(const std::string&)> OnToken;
    std::function<void(const Message&)> OnMessage;
    CallRecorder Calls;
};

} // namespace sdk
