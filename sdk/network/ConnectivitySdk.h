#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace sdk {

// Network reachability and a ping, as the connection watch uses them. A ping
// only ever reports completion; one that gets no answer simply never does.
class ConnectivitySdk {
public:
    struct Ping {
        std::string Address;
        std::atomic<bool> IsDone{false};
    };

    virtual ~ConnectivitySdk() = default;
    // False when the device has no network at all.
    virtual bool IsNetworkReachable() const = 0;
    virtual std::shared_ptr<Ping> StartPing(const std::string& address) = 0;
};

} // namespace sdk
