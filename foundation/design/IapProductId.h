#pragma once

#include <string>

namespace Design {

// A store product id per platform; the Android one is the one sold.
struct IapProductId {
    std::string IOSId;
    std::string AndroidId;
    const std::string& GetProductId() const { return AndroidId; }
};

} // namespace Design
