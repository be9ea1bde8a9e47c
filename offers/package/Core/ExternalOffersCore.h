#pragma once

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "foundation/time/DateTime.h"
#include "offers/package/Core/AttributionInfo.h"
#include "offers/package/Core/IExternalOffersTransport.h"
#include "offers/package/Core/LinkResolver.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Core {

// The device's side of the offers backend: its identity and attribution, the
// one fetch of user data per start with its announcements, claim
// notifications, and the call-to-action links of active events.
class ExternalOffersCore {
public:
    using Logger = std::function<void(const std::string& text)>;
    using UrlOpener = std::function<void(const std::string& url)>;
    using ErrorReporter = std::function<void(const std::string& key, const std::string& message)>;
    using LinkMap = std::map<std::string, std::string>;

    // Shared by all cores; the facade points it at the game's log.
    static Logger ErrorLogger;

    // Throws std::invalid_argument naming "transport" for a missing one.
    explicit ExternalOffersCore(std::shared_ptr<IExternalOffersTransport> transport);

    void RegisterLinkParameters(const LinkMap* parameters);
    void SetCtaLinks(const LinkMap* links);
    void SetUrlOpener(UrlOpener opener) { _urlOpener = std::move(opener); }
    void SetAttribution(std::optional<AttributionInfo> attribution) { _attribution = std::move(attribution); }
    void SetAssetTokenSetter(std::function<void(const std::string&)> setter) { _assetTokenSetter = std::move(setter); }
    void SetInstallDate(std::optional<DateTime> installDate) { _installDate = installDate; }
    void SetErrorReporter(ErrorReporter reporter) { _errorReporter = std::move(reporter); }

    // Fails without a URL opener or with an empty adid, and when a listener of the announcements threw.
    engine::Task<engine::Unit> InitializeAsync(const std::string& adid);
    // Never fails; a failed call is logged and reported.
    engine::Task<engine::Unit> NotifyRewardClaimedAsync(const std::vector<std::string>& rewardIds);
    void OpenEventLink(const std::string& source, const std::string& eventId);
    void ReportError(const std::string& key, const std::string& message);

    // Whole days from the install date's calendar day to today (UTC), never below 0; none without a date.
    std::optional<int32_t> DaysSinceInstall() const;

    const std::vector<ActiveEventData>& ActiveEvents() const { return _activeEvents; }
    const std::vector<EligibleReward>& EligibleRewards() const { return _eligibleRewards; }
    const LinkMap& LinkParameters() const { return _linkParameters; }
    const LinkMap& CtaLinks() const { return _ctaLinks; }

    engine::Event<const std::vector<EligibleReward>&> OnRewardsEligible;
    engine::Event<const std::vector<ActiveEventData>&> OnActiveEventsChanged;

private:
    engine::Task<engine::Unit> FetchAsync();
    void Log(const std::string& text) const;

    std::shared_ptr<IExternalOffersTransport> _transport;
    LinkMap _linkParameters;
    UrlOpener _urlOpener;
    std::function<void(const std::string&)> _assetTokenSetter;
    ErrorReporter _errorReporter;
    LinkMap _ctaLinks;
    std::optional<AttributionInfo> _attribution;
    std::optional<DateTime> _installDate;
    std::string _adid;
    std::vector<ActiveEventData> _activeEvents;
    std::vector<EligibleReward> _eligibleRewards;
    // Answers that come back after the core is gone touch nothing.
    std::shared_ptr<ExternalOffersCore*> self = std::make_shared<ExternalOffersCore*>(this);
};

} // namespace Pemrak::ExternalOffers::Core
