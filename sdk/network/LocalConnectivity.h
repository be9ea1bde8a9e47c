#pragma once

#include "sdk/network/ConnectivitySdk.h"

namespace sdk {

// Without raw sockets an ICMP ping is not possible, so the probe opens a TCP
// connection to the resolver's DNS port on a worker thread; a connection that
// opens within a few seconds completes the ping.
class LocalConnectivity final : public ConnectivitySdk {
public:
    bool IsNetworkReachable() const override { return true; }
    std::shared_ptr<Ping> StartPing(const std::string& address) override;
};

} // namespace sdk
