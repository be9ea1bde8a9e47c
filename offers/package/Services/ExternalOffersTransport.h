#pragma once

#include "offers/package/Core/IExternalOffersTransport.h"

#include <nlohmann/json.hpp>

namespace Pemrak::ExternalOffers::Services {

// The backend over the callable functions "GetUserData" and "RewardClaimed".
class ExternalOffersTransport final : public Core::IExternalOffersTransport {
public:
    static constexpr const char* GetUserDataName = "GetUserData";
    static constexpr const char* RewardClaimedName = "RewardClaimed";

    explicit ExternalOffersTransport(std::string appId) : _appId(std::move(appId)) {}

    engine::Task<std::optional<Core::UserInfoResponse>> GetUserDataAsync(
        const std::string& adid, const std::optional<Core::AttributionInfo>& attribution) override;
    engine::Task<engine::Unit> NotifyRewardClaimedAsync(const std::string& adid, const std::vector<std::string>& rewardIds,
                                                        std::optional<int32_t> daysSinceInstall) override;

    // A "GetUserData" result as the package reads it: anything but a map is an empty response.
    static Core::UserInfoResponse ReadUserInfo(const nlohmann::json& result);

private:
    nlohmann::json AppIdValue() const { return _appId.empty() ? nlohmann::json() : nlohmann::json(_appId); }
    std::string _appId;
};

} // namespace Pemrak::ExternalOffers::Services
