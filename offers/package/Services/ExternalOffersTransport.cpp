/*
 * Sends the package's two backend requests as JSON through the cloud functions SDK and hands each
 * answer back as a task. A request builds its payload, starts the call and returns at once; the
 * call's continuation settles the task later, with the parsed answer or with an error text. User
 * data is read leniently: a field of the wrong type counts as absent and an unusable list entry is
 * dropped, so one bad entry doesn't cost the rest.
 */
#include "offers/package/Services/ExternalOffersTransport.h"

#include "sdk/core/SdkRegistry.h"
#include "sdk/functions/CloudFunctionsSdk.h"

namespace Pemrak::ExternalOffers::Services {

namespace {

// None means missing or not a string, so a number isn't converted; an empty string is present and
// comes back as it is.
std::optional<std::string> Text(const nlohmann::json& map, const char* name) {
    auto found = map.find(name);
    if (found == map.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// The pointer leads into `map`, so it must not outlive that JSON value.
const nlohmann::json* List(const nlohmann::json& map, const char* name) {
    auto found = map.find(name);
    return found != map.end() && found->is_array() ? &*found : nullptr;
}

void AddIfSet(nlohmann::json& data, const char* name, const std::optional<std::string>& value) {
    if (value && !value->empty()) data[name] = *value;
}

} // namespace

Core::UserInfoResponse ExternalOffersTransport::ReadUserInfo(const nlohmann::json& result) {
    Core::UserInfoResponse response;
    if (!result.is_object()) return response;
    response.NetworkId = Text(result, "network_id");
    response.AssetToken = Text(result, "asset_token");
    if (const nlohmann::json* events = List(result, "active_events")) {
        for (const nlohmann::json& element : *events) {
            if (!element.is_object()) continue;
            std::string source = Text(element, "source").value_or("");
            if (source.empty()) continue;
            // Only the source is required: {"source": "a"} is kept with an empty event id, while
            // {"event_id": "e"} alone is skipped.
            response.ActiveEvents.push_back({std::move(source), Text(element, "event_id").value_or("")});
        }
    }
    if (const nlohmann::json* rewards = List(result, "eligible_rewards")) {
        for (const nlohmann::json& element : *rewards) {
            if (!element.is_object()) continue;
            std::string rewardId = Text(element, "reward_id").value_or("");
            if (rewardId.empty()) continue;
            // Here the reward id is the required field; source and event id fall back to empty
            // strings.
            response.EligibleRewards.push_back(
                {std::move(rewardId), Text(element, "source").value_or(""), Text(element, "event_id").value_or("")});
        }
    }
    return response;
}

engine::Task<std::optional<Core::UserInfoResponse>> ExternalOffersTransport::GetUserDataAsync(
    const std::string& adid, const std::optional<Core::AttributionInfo>& attribution) {
    // The app_id key is present even for an empty app id, as a JSON null, whereas unset or empty
    // attribution fields are left out altogether.
    nlohmann::json data = {{"adid", adid}, {"app_id", AppIdValue()}};
    if (attribution) {
        AddIfSet(data, "install_country", attribution->InstallCountry);
        AddIfSet(data, "network_name", attribution->NetworkName);
        AddIfSet(data, "campaign", attribution->Campaign);
    }
    engine::TaskSource<std::optional<Core::UserInfoResponse>> source;
    // The task source is captured by value because this function has returned by the time a later
    // answer comes; a reference to the local would dangle.
    sdk::SdkRegistry::CloudFunctions().CallAsync(GetUserDataName, data).Then([source](const engine::Task<nlohmann::json>& call) mutable {
        if (!call.Succeeded()) {
            source.TrySetError(call.IsCancelled() ? "the call was cancelled" : call.Error());
            return;
        }
        // A call that answered nothing at all is no response.
        if (call.Result().is_null()) source.TrySetResult(std::nullopt);
        else source.TrySetResult(ReadUserInfo(call.Result()));
    });
    return source.GetTask();
}

engine::Task<engine::Unit> ExternalOffersTransport::NotifyRewardClaimedAsync(const std::string& adid,
                                                                             const std::vector<std::string>& rewardIds,
                                                                             std::optional<int32_t> daysSinceInstall) {
    // With nothing to report the task succeeds at once and the backend isn't called.
    if (rewardIds.empty()) return engine::Task<engine::Unit>::FromResult({});
    nlohmann::json data = {{"adid", adid}, {"app_id", AppIdValue()}, {"reward_ids", rewardIds}};
    // A count of 0 is still sent; only an absent one leaves the key out.
    if (daysSinceInstall) data["days_since_install"] = *daysSinceInstall;
    engine::TaskSource<engine::Unit> source;
    sdk::SdkRegistry::CloudFunctions().CallAsync(RewardClaimedName, data).Then([source](const engine::Task<nlohmann::json>& call) mutable {
        if (call.Succeeded()) source.TrySetResult({});
        else source.TrySetError(call.IsCancelled() ? "the call was cancelled" : call.Error());
    });
    return source.GetTask();
}

} // namespace Pemrak::ExternalOffers::Services
