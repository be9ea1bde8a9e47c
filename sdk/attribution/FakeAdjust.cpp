/*
 * Stands in for the attribution SDK in tests. Tracking calls are only recorded, as JSON objects
 * with snake_case keys. Queries are recorded and then answered through Script, which picks between
 * the value held in the public field and an empty answer.
 */
#include "sdk/attribution/FakeAdjust.h"

namespace sdk {

void FakeAdjust::Start(const Config& config) {
    Calls.Record("Start", {{"app_token", config.AppToken},
                           {"environment", config.Environment},
                           {"log_level", config.LogLevel},
                           {"send_in_background", config.SendInBackground},
                           {"launch_deferred_deeplink", config.LaunchDeferredDeeplink}});
}

void FakeAdjust::TrackEvent(const Event& event) {
    // Starts as an array so that an event without parameters records [] and not null. Each
    // parameter becomes a two-element array such as ["key", "value"], which keeps the order and
    // any repeated keys that an object would lose.
    nlohmann::json partners = nlohmann::json::array();
    for (const auto& [key, value] : event.PartnerParameters) partners.push_back({key, value});
    Calls.Record("TrackEvent", {{"token", event.Token}, {"partner_parameters", partners}});
}

void FakeAdjust::TrackAdRevenue(const AdRevenue& revenue) {
    Calls.Record("TrackAdRevenue", {{"source", revenue.Source},
                                    {"revenue", revenue.Revenue},
                                    {"currency", revenue.Currency},
                                    {"network", revenue.Network},
                                    {"ad_unit", revenue.AdUnit},
                                    {"placement", revenue.Placement}});
}

void FakeAdjust::TrackPlayStoreSubscription(const PlayStoreSubscription& s) {
    Calls.Record("TrackPlayStoreSubscription", {{"price", s.Price},
                                                {"currency", s.Currency},
                                                {"product_id", s.ProductId},
                                                {"order_id", s.OrderId},
                                                {"signature", s.Signature},
                                                {"purchase_token", s.PurchaseToken},
                                                {"purchase_time", s.PurchaseTime}});
}

void FakeAdjust::GetAdid(std::function<void(const std::string&)> onAnswer) {
    // Recorded before the callback is tested, so a query made without a callback still shows up in
    // Calls.
    Calls.Record("GetAdid");
    // Adid is read when the answer runs, so a test may set it up to that moment. The callback has
    // no place for an error, so the failure reason is dropped and an empty id is given.
    Script.Respond(
        "GetAdid", [this, onAnswer] { if (onAnswer) onAnswer(Adid); },
        [onAnswer](const std::string&) { if (onAnswer) onAnswer(std::string()); });
}

void FakeAdjust::GetAttribution(std::function<void(const std::optional<Attribution>&)> onAnswer) {
    Calls.Record("GetAttribution");
    // A failure answers nullopt, and so does a success while InstallAttribution is unset; the
    // callback cannot tell the two apart.
    Script.Respond(
        "GetAttribution", [this, onAnswer] { if (onAnswer) onAnswer(InstallAttribution); },
        [onAnswer](const std::string&) { if (onAnswer) onAnswer(std::nullopt); });
}

void FakeAdjust::GetGoogleAdId(std::function<void(const std::string&)> onAnswer) {
    Calls.Record("GetGoogleAdId");
    // Works as GetAdid does: the field is read at answer time, and a failure gives empty text.
    Script.Respond(
        "GetGoogleAdId", [this, onAnswer] { if (onAnswer) onAnswer(GoogleAdId); },
        [onAnswer](const std::string&) { if (onAnswer) onAnswer(std::string()); });
}

} // namespace sdk
