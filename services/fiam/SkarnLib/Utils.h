#pragma once

#include <string>
#include <string_view>

namespace Darvost::SkarnLib::Runtime::Common {

// The service library's log lines and its rule for analytics event names.
class Utils {
public:
    // The library's information log; this build writes none.
    static void SkarnLibLog(std::string_view tag, std::string_view message);
    // "SkarnLib::<tag> -> <message>" as a warning.
    static void SkarnLibLogWarning(std::string_view tag, std::string_view message);
    // A campaign name as an analytics event name: words split at "_" and at
    // case changes, only letters, digits and blanks kept, lower case, blanks
    // as "_" ("SummerSale_2024" -> "summer_sale_2024", "VIPOffer" -> "vip_offer").
    static std::string NormalizeTrackingEventName(std::string_view eventName);
};

} // namespace Darvost::SkarnLib::Runtime::Common
