#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/network/ConnectivitySdk.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sdk {

// Records "StartPing" {address}. Pings to the addresses in Answering complete
// at once; the others stay open (a test may complete them through Pings).
class FakeConnectivity final : public ConnectivitySdk {
public:
    bool IsNetworkReachable() const override { return Reachable; }
    std::shared_ptr<Ping> StartPing(const std::string& address) override {
        Calls.Record("StartPing", {{"address", address}});
        auto ping = std::make_shared<Ping>();
        ping->Address = address;
        ping->IsDone = Answering.count(address) > 0;
        Pings.push_back(ping);
        return ping;
    }

    bool Reachable = true;
    std::set<std::string> Answering;
    std::vector<std::shared_ptr<Ping>> Pings;
    CallRecorder Calls;
};

} // namespace sdk
