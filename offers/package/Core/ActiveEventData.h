#pragma once

#include <string>

namespace Pemrak::ExternalOffers {

// An event of one offer source that is active for this device.
struct ActiveEventData {
    std::string Source;
    // Empty when the backend sent none.
    std::string EventId;

    bool operator==(const ActiveEventData&) const = default;
};

} // namespace Pemrak::ExternalOffers
