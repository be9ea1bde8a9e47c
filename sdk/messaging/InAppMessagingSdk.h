#pragma once

#include <functional>
#include <string>

namespace sdk {

// The studio's in-app messaging plug-in. Once started it hands each campaign
// message to the game as one flat JSON object of strings, on the main thread;
// the game tells it when the player pressed a popup's OK or Close.
class InAppMessagingSdk {
public:
    using MessageHandler = std::function<void(const std::string& json)>;

    virtual ~InAppMessagingSdk() = default;
    virtual void Initialize(MessageHandler onMessage) = 0;
    virtual void OnOk() = 0;
    virtual void OnClose() = 0;
};

} // namespace sdk
