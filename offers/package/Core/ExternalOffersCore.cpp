/*
 * Fetches a device's active events and eligible rewards through the transport, keeps them and
 * tells listeners, then uses them to open event links and report claims. A URL opener has to be
 * set before InitializeAsync, which stores the device id the later calls send. Link templates and
 * parameters gathered beforehand, plus the network id from the backend, meet in OpenEventLink.
 * Backend failures go to the log and the error reporter, while the returned tasks still complete
 * normally.
 */
#include "offers/package/Core/ExternalOffersCore.h"

#include "foundation/time/DeviceClock.h"

#include <iostream>
#include <stdexcept>

namespace Pemrak::ExternalOffers::Core {

ExternalOffersCore::Logger ExternalOffersCore::ErrorLogger = [](const std::string& text) {
    std::cerr << "[ExternalOffersCore] " << text << std::endl;
};

ExternalOffersCore::ExternalOffersCore(std::shared_ptr<IExternalOffersTransport> transport)
    : _transport(std::move(transport)) {
    if (!_transport) throw std::invalid_argument("transport");
}

void ExternalOffersCore::Log(const std::string& text) const {
    if (ErrorLogger) ErrorLogger(text);
}

void ExternalOffersCore::RegisterLinkParameters(const LinkMap* parameters) {
    if (parameters == nullptr) return;
    // Merges into what is registered: a repeated name takes the new value and other names stay,
    // unlike SetCtaLinks, which replaces the whole map.
    for (const auto& [name, value] : *parameters) _linkParameters[name] = value;
}

void ExternalOffersCore::SetCtaLinks(const LinkMap* links) {
    _ctaLinks.clear();
    if (links != nullptr) _ctaLinks = *links;
}

void ExternalOffersCore::ReportError(const std::string& key, const std::string& message) {
    if (_errorReporter) _errorReporter(key, message);
}

engine::Task<engine::Unit> ExternalOffersCore::InitializeAsync(const std::string& adid) {
    // Both checks come before the id is stored, so a refused call changes nothing and sends
    // nothing.
    if (!_urlOpener) return engine::Task<engine::Unit>::FromError("SetUrlOpener must be called before InitializeAsync.");
    if (adid.empty()) return engine::Task<engine::Unit>::FromError("adid must be non-empty. (Parameter 'adid')");
    _adid = adid;
    return FetchAsync();
}

engine::Task<engine::Unit> ExternalOffersCore::FetchAsync() {
    engine::TaskSource<engine::Unit> done;
    // The callback may run after the core is gone, so it holds a weak handle and checks it before
    // touching any member.
    std::weak_ptr<ExternalOffersCore*> weak = self;
    _transport->GetUserDataAsync(_adid, _attribution).Then([weak, done](const engine::Task<std::optional<UserInfoResponse>>& call) mutable {
        if (weak.expired()) {
            done.TrySetResult({});
            return;
        }
        ExternalOffersCore& core = **weak.lock();
        if (!call.Succeeded()) {
            const std::string message = call.IsCancelled() ? "the call was cancelled" : call.Error();
            core.Log("GetUserData failed: " + message);
            core.ReportError("backend_unreachable", "getUserData failed: " + message);
            // Completes without an error, so a finished task does not prove that data arrived; the
            // stored lists stay as they were.
            done.TrySetResult({});
            return;
        }
        if (!call.Result()) {
            core.Log("GetUserData returned null response.");
            core.ReportError("backend_unreachable", "getUserData returned a null response.");
            done.TrySetResult({});
            return;
        }
        const UserInfoResponse& response = *call.Result();
        // A missing or empty id keeps the earlier network_id; a given one replaces even a
        // registered parameter of that name.
        if (response.NetworkId && !response.NetworkId->empty()) core._linkParameters["network_id"] = *response.NetworkId;
        if (response.AssetToken && !response.AssetToken->empty() && core._assetTokenSetter)
            core._assetTokenSetter(*response.AssetToken);
        // Stored before listeners run, so one that calls OpenEventLink at once is checked against
        // the new events.
        core._activeEvents = response.ActiveEvents;
        core._eligibleRewards = response.EligibleRewards;
        try {
            // Copies: a listener may start a new fetch that replaces the stored lists.
            const std::vector<EligibleReward> rewards = core._eligibleRewards;
            const std::vector<ActiveEventData> events = core._activeEvents;
            // Rewards are announced only when there are some, but events even when the list is
            // empty, so listeners learn that the last one ended.
            if (!rewards.empty()) core.OnRewardsEligible.Invoke(rewards);
            // Checked again because a rewards listener may have destroyed the core.
            if (!weak.expired()) core.OnActiveEventsChanged.Invoke(events);
        } catch (const std::exception& e) {
            // A throwing listener fails the task, though the new lists are already stored. If a
            // rewards listener throws, the events are not announced.
            done.TrySetError(e.what());
            return;
        }
        done.TrySetResult({});
    });
    return done.GetTask();
}

std::optional<int32_t> ExternalOffersCore::DaysSinceInstall() const {
    if (!_installDate) return std::nullopt;
    // Counts calendar dates, not spans of 24 hours: an install dated 1 May 23:00 and a clock at 2
    // May 01:00 give 1.
    const int64_t days = (DeviceClock::UtcNow().Date() - _installDate->Date()).Ticks() / TimeSpan::TicksPerDay;
    // A device clock set before the install date gives 0 instead of a negative count.
    if (days < 0) return 0;
    return days > INT32_MAX ? INT32_MAX : static_cast<int32_t>(days);
}

engine::Task<engine::Unit> ExternalOffersCore::NotifyRewardClaimedAsync(const std::vector<std::string>& rewardIds) {
    if (rewardIds.empty()) return engine::Task<engine::Unit>::FromResult({});
    engine::TaskSource<engine::Unit> done;
    std::weak_ptr<ExternalOffersCore*> weak = self;
    _transport->NotifyRewardClaimedAsync(_adid, rewardIds, DaysSinceInstall()).Then([weak, done](const engine::Task<engine::Unit>& call) mutable {
        if (!call.Succeeded()) {
            const std::string message = call.IsCancelled() ? "the call was cancelled" : call.Error();
            if (!weak.expired()) {
                ExternalOffersCore& core = **weak.lock();
                core.Log("NotifyRewardClaimed failed: " + message);
                core.ReportError("reward_claim_failed", "rewardClaimed call failed: " + message);
            }
        }
        // Reached after a failure too, and when the core is gone, so awaiting callers never hang;
        // a failed claim shows only in the log and the error reporter.
        done.TrySetResult({});
    });
    return done.GetTask();
}

void ExternalOffersCore::OpenEventLink(const std::string& source, const std::string& eventId) {
    if (!_urlOpener) {
        Log("OpenEventLink: URL opener not registered.");
        return;
    }
    bool active = false;
    for (const ActiveEventData& event : _activeEvents) active = active || (event.Source == source && event.EventId == eventId);
    if (!active) {
        Log("OpenEventLink: no active event with source=" + source + " eventId=" + eventId);
        return;
    }
    const std::string eventKey = source + "." + eventId;
    std::optional<std::string> linkTemplate;
    // For source "s" and event "e", "s.e" is tried before "s". An empty event link counts as
    // missing and falls through to the source's link.
    if (auto found = _ctaLinks.find(eventKey); found != _ctaLinks.end() && !found->second.empty()) linkTemplate = found->second;
    else if (auto whole = _ctaLinks.find(source); whole != _ctaLinks.end() && !whole->second.empty()) linkTemplate = whole->second;
    if (!linkTemplate) {
        const std::string note = " (looked up \"" + eventKey + "\" then \"" + source + "\").";
        Log("OpenEventLink: no CtaLink for source=" + source + " eventId=" + eventId + note);
        ReportError("cta_link_missing", "No CTA link for " + eventKey + note);
        return;
    }
    // Works on a copy, so this event's source and event_id override registered parameters of the
    // same name without staying behind for the next link.
    LinkResolver::Parameters parameters = _linkParameters;
    parameters["source"] = source;
    parameters["event_id"] = eventId;
    _urlOpener(LinkResolver::Resolve(*linkTemplate, parameters));
}

} // namespace Pemrak::ExternalOffers::Core
