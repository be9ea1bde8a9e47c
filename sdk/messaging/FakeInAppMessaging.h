#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/messaging/InAppMessagingSdk.h"

#include <string>

namespace sdk {

// Records "initialize", "onOk" and "onClose"; Deliver hands a message to the
// game as the plug-in would (nothing before Initialize).
class FakeInAppMessaging final : public InAppMessagingSdk {
public:
    void Initialize(MessageHandler onMessage) override {
        Calls.Record("initialize");
        handler = std::move(onMessage);
    }
    void OnOk() override { Calls.Record("onOk"); }
    void OnClose() override { Calls.Record("onClose"); }

    bool Deliver(const std::string& json) {
        if (!handler) return false;
        handler(json);
        return true;
    }

    CallRecorder Calls;

private:
    MessageHandler handler;
};

} // namespace sdk
