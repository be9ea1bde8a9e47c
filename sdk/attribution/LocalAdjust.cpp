/*
 * Writes attribution calls to a local journal and answers identity queries from the settings.
 * Tracking calls build one JSON line with a "kind" and pass it to Write. Queries read their value
 * first and then hand the callback to the scheduler with a copy of it, so the answer does not need
 * this object any more.
 */
#include "sdk/attribution/LocalAdjust.h"

#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/core/SecretFingerprint.h"

namespace sdk {
namespace {
void Write(nlohmann::json line) { JournalWriter::Append("attribution.jsonl", std::move(line)); }
} // namespace

void LocalAdjust::Start(const Config& config) {
    Write({{"kind", "start"},
           {"app_token", SecretFingerprint::Of(config.AppToken)},
           {"environment", config.Environment},
           {"send_in_background", config.SendInBackground}});
}

void LocalAdjust::TrackEvent(const Event& event) {
    // An array from the start, so an event without parameters writes [] and not null; each
    // parameter is a [key, value] pair, in the order given.
    nlohmann::json partners = nlohmann::json::array();
    for (const auto& [key, value] : event.PartnerParameters) partners.push_back({key, value});
    Write({{"kind", "event"}, {"token", SecretFingerprint::Of(event.Token)}, {"partner_parameters", partners}});
}

void LocalAdjust::TrackAdRevenue(const AdRevenue& revenue) {
    Write({{"kind", "ad_revenue"},
           {"source", revenue.Source},
           {"revenue", revenue.Revenue},
           {"currency", revenue.Currency},
           {"network", revenue.Network},
           {"ad_unit", revenue.AdUnit},
           {"placement", revenue.Placement}});
}

void LocalAdjust::TrackPlayStoreSubscription(const PlayStoreSubscription& subscription) {
    // The signature and the purchase token are left out of the line, so the journal alone cannot
    // show what they were.
    Write({{"kind", "subscription"},
           {"price", subscription.Price},
           {"currency", subscription.Currency},
           {"product_id", subscription.ProductId},
           {"order_id", subscription.OrderId},
           {"purchase_time", subscription.PurchaseTime}});
}

void LocalAdjust::GetAdid(std::function<void(const std::string&)> onAnswer) {
    // Without a callback there is nobody to answer, so the settings are not read at all.
    if (!onAnswer) return;
    std::string id = SdkSettings::Text(SdkSettings::Load("attribution"), "LocalDeviceId");
    // Handed to the scheduler and not called here, so a caller can finish its own set-up before
    // the answer arrives.
    SdkScheduler::Soon([onAnswer = std::move(onAnswer), id] { onAnswer(id); });
}

void LocalAdjust::GetAttribution(std::function<void(const std::optional<Attribution>&)> onAnswer) {
    if (!onAnswer) return;
    auto settings = SdkSettings::Load("attribution");
    std::optional<Attribution> attribution;
    // Either key alone is enough to count as attributed: with only "LocalNetwork" present the
    // callback gets an Attribution, and with neither it gets nullopt. Ad group and creative stay
    // empty in both cases where a value is given.
    if (settings.contains("LocalNetwork") || settings.contains("LocalCampaign"))
        attribution = Attribution{SdkSettings::Text(settings, "LocalNetwork"), SdkSettings::Text(settings, "LocalCampaign"),
                                  {}, {}};
    SdkScheduler::Soon([onAnswer = std::move(onAnswer), attribution] { onAnswer(attribution); });
}

void LocalAdjust::GetGoogleAdId(std::function<void(const std::string&)> onAnswer) {
    if (!onAnswer) return;
    // A desktop has no advertising id unless the settings give one ("LocalGoogleAdId").
    std::string id = SdkSettings::Text(SdkSettings::Load("attribution"), "LocalGoogleAdId");
    // The id is captured by value, so the answer is the one found at the time of the call.
    SdkScheduler::Soon([onAnswer = std::move(onAnswer), id = std::move(id)] { onAnswer(id); });
}

} // namespace sdk
