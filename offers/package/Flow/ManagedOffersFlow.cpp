/*
 * Turns the backend's active events into popups and widgets through the owner. New events are
 * filtered by configuration, their popups are preloaded, and a show request then passes the
 * conditions before the rotation picks a source by Classify. An opened popup marks its source as
 * seen, which is what lets UpdateWidget spawn that source's widget. Loads finish asynchronously,
 * so their callbacks first check that the flow still exists, and failed ones are remembered by
 * source and event so that they are not requested again automatically.
 */
#include "offers/package/Flow/ManagedOffersFlow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/time/DeviceClock.h"
#include "offers/package/Flow/LevelCondition.h"
#include "offers/package/Flow/OfferEventFilter.h"
#include "offers/package/Flow/OfferRewardGrouping.h"
#include "offers/package/Flow/TimeCondition.h"
#include "offers/package/UI/OfferPopup.h"
#include "offers/package/UI/OfferWidget.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Pemrak::ExternalOffers::Flow {

ManagedOffersFlow::ManagedOffersFlow(IOffersFlowOwner& owner, std::shared_ptr<const Configs::OffersRemoteConfig> config)
    : _owner(owner), _config(std::move(config)) {
    if (!_config) throw std::invalid_argument("config");
    // Conditions are asked in this order, and the first closed one ends the request.
    _conditions.push_back(std::make_unique<LevelCondition>());
    _conditions.push_back(std::make_unique<TimeCondition>());
    // A source that is missing from the configuration is answered like a disabled one.
    _rotation.Rebuild(_config->OffersPattern, [this](const std::string& source) {
        const Configs::OfferSourceSettings* settings = _config->GetSource(source);
        return settings != nullptr && settings->IsEnabled;
    });
}

ManagedOffersFlow::~ManagedOffersFlow() = default;

double ManagedOffersFlow::RealtimeNow() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->Time().RealtimeSinceStartup() : 0.0;
}

// The first match in list order stands for the source. The pointer goes into _activeEvents and is
// invalid once HandleActiveEvents replaces the list.
const ActiveEventData* ManagedOffersFlow::FirstActiveEvent(const std::string& source) const {
    for (const ActiveEventData& event : _activeEvents)
        if (event.Source == source) return &event;
    return nullptr;
}

bool ManagedOffersFlow::HasRewards(const std::string& source, const std::string& eventId) const {
    const Configs::OfferRewardGroup* group = _config->GetRewardGroup(source, eventId);
    return group != nullptr && !group->Rewards.empty();
}

// A source becomes inactive once the time since its last recorded interaction reaches
// InactiveDays: with 3, an age of 2.9 days is still active and 3.0 is not. Zero or negative
// InactiveDays turns the rule off.
bool ManagedOffersFlow::IsInactive(const std::string& source) const {
    const Configs::OfferSourceSettings* settings = _config->GetSource(source);
    if (settings == nullptr || settings->InactiveDays <= 0) return false;
    const DateTime last = _store.GetLastInteractionUtc(source);
    // MinValue means that no interaction is recorded, so there is no age to measure.
    if (last == DateTime::MinValue()) return false;
    const double days = double((DeviceClock::UtcNow() - last).Ticks()) / double(TimeSpan::TicksPerDay);
    return days >= settings->InactiveDays;
}

// Writes only when nothing is stored, so repeated backend answers do not restart the inactivity
// period; HandleCtaClicked does restart it.
void ManagedOffersFlow::RecordFirstInteraction(const std::string& source) {
    if (_store.GetLastInteractionUtc(source) == DateTime::MinValue()) _store.SetLastInteractionUtc(source, DeviceClock::UtcNow());
}

void ManagedOffersFlow::SetPopupsRoot(engine::GameObject* root) {
    _popupsRoot = root;
    // Events may have arrived before the root, when PreloadOffers had to return early, so the
    // preload is run again here.
    PreloadOffers();
}

void ManagedOffersFlow::SetWidgetsRoot(engine::GameObject* root) {
    _widgetsRoot = root;
    UpdateAllWidgets();
}

void ManagedOffersFlow::ClearWidgetsRoot(engine::GameObject* root) {
    // Only the current root may clear itself; a late call for a replaced root must not remove the
    // widgets of the new one.
    if (root == nullptr || _widgetsRoot.Get() != root) return;
    _widgetsRoot.Reset();
    DespawnAllWidgets();
}

void ManagedOffersFlow::HandleActiveEvents(const std::vector<ActiveEventData>& events) {
    _activeEvents = OfferEventFilter::Configured(_config.get(), &events, [this](const ActiveEventData& event) {
        const std::string key = Key(event.Source, event.EventId);
        // insert reports whether the key is new, so each unconfigured event is reported once per
        // flow, however often the backend repeats it.
        if (!_unconfiguredEvents.insert(key).second) return;
        _owner.ReportManagedError("offer_config_missing", "Backend returned active event " + key +
                                                              " but Remote Config has no rewards configured for it — "
                                                              "skipping (no popup queued).");
    });
    // Starts the inactivity period of newly met sources, since IsInactive cannot measure an age
    // without a stored time.
    for (const ActiveEventData& event : _activeEvents) RecordFirstInteraction(event.Source);
    PreloadOffers();
    UpdateAllWidgets();
}

void ManagedOffersFlow::PreloadOffers() {
    engine::GameObject* root = _popupsRoot.Get();
    if (root == nullptr) return;
    std::weak_ptr<ManagedOffersFlow*> weak = self;
    // Loops over a copy, so the list may be replaced during the owner's calls without breaking the
    // iteration.
    for (const ActiveEventData& event : std::vector<ActiveEventData>(_activeEvents)) {
        if (!HasRewards(event.Source, event.EventId)) continue;
        const std::string key = Key(event.Source, event.EventId);
        if (_unavailablePopups.count(key) > 0) continue;
        _owner.PreloadOfferPopupAsync(event.Source, event.EventId, root).Then([weak, key](const IOffersFlowOwner::PopupTask& done) {
            // `self` dies with the flow, so an expired pointer means there is nothing left to
            // update.
            if (weak.expired()) return;
            if (!done.Succeeded() || !done.Result()) (*weak.lock())->_unavailablePopups.insert(key);
        });
    }
}

// Remove is for sources with no event, gone inactive or with a failed popup; Skip is for one that
// merely is not ready yet, such as a popup still loading.
OfferRotation::Verdict ManagedOffersFlow::Classify(const std::string& source) const {
    const ActiveEventData* event = FirstActiveEvent(source);
    if (event == nullptr || IsInactive(source)) return OfferRotation::Verdict::Remove;
    if (_unavailablePopups.count(Key(source, event->EventId)) > 0) return OfferRotation::Verdict::Remove;
    if (HasRewards(source, event->EventId) && _owner.IsOfferPopupReady(source, event->EventId))
        return OfferRotation::Verdict::Show;
    return OfferRotation::Verdict::Skip;
}

// Returns true once an opening was requested, not once the popup is visible. A null `conditionIds`
// asks all conditions, while an empty list asks none.
bool ManagedOffersFlow::TryShowOfferPopup(const OfferCallData* data, const std::vector<std::string>* conditionIds) {
    if (!_config->IsEnabled) return false;
    if (!_popupsRoot) {
        engine::Log::Warning(std::string(LogPrefix) +
                             "TryShowOfferPopup called before SetPopupsRoot — no popup can be shown.");
        return false;
    }
    static const OfferCallData none;
    const double now = RealtimeNow();
    OfferConditionContext context{*_config, data != nullptr ? *data : none,
                                  _lastShowRealtime ? now - *_lastShowRealtime : std::numeric_limits<double>::infinity()};
    for (const auto& condition : _conditions) {
        if (conditionIds != nullptr &&
            std::find(conditionIds->begin(), conditionIds->end(), condition->Id()) == conditionIds->end())
            continue;
        // A condition that does not apply does not block: a request without "level" passes the
        // level condition.
        if (!condition->Applies(context)) continue;
        if (!condition->IsOpen(context)) return false;
    }
    const std::optional<std::string> source =
        _rotation.TryPickNext([this](const std::string& s) { return Classify(s); });
    if (!source) return false;
    // Relies on the rotation returning a source that Classify answered with Show, which requires
    // an active event. The copy keeps the strings alive if the list changes while the popup opens.
    const ActiveEventData event = *FirstActiveEvent(*source);
    OpenOffer(event.Source, event.EventId);
    // Uses the time the conditions were judged by, so the next request measures its gap from this
    // one.
    _lastShowRealtime = now;
    const Configs::OfferSourceSettings* settings = _config->GetSource(*source);
    _rotation.CommitShow(*source, settings != nullptr ? settings->MaxCountPerSession : 0);
    return true;
}

// Opens a popup without asking conditions or rotation; both the automatic path and widget clicks
// end here. A failed opening marks the event's popup unavailable, and Classify then removes the
// source while that event is its first.
void ManagedOffersFlow::OpenOffer(const std::string& source, const std::string& eventId) {
    std::optional<std::vector<UI::OfferRewardDisplay>> rows;
    const Configs::OfferRewardGroup* group = _config->GetRewardGroup(source, eventId);
    if (group != nullptr && _rewardIconResolver) {
        rows.emplace();
        for (const OfferRewardEntry& entry : group->Rewards) {
            engine::Sprite icon = _rewardIconResolver(entry.Type);
            // Entries without an icon are left out of the display rows only; grants are built
            // separately.
            if (!icon.Empty()) rows->push_back({icon, entry.Amount});
        }
    }
    const std::string key = Key(source, eventId);
    std::weak_ptr<ManagedOffersFlow*> weak = self;
    _owner.OpenOfferPopupAsync(source, eventId, _popupsRoot.Get(), rows).Then([weak, key](const IOffersFlowOwner::PopupTask& done) {
        if (weak.expired()) return;
        if (!done.Succeeded() || !done.Result()) (*weak.lock())->_unavailablePopups.insert(key);
    });
}

void ManagedOffersFlow::HandleWidgetClicked(const std::string& source, const std::string& eventId) {
    if (!_popupsRoot) return;
    // The widget may outlive its event, so the click is checked against the current list. This
    // path leaves the last show time and the rotation untouched.
    const bool active = std::any_of(_activeEvents.begin(), _activeEvents.end(), [&](const ActiveEventData& e) {
        return e.Source == source && e.EventId == eventId;
    });
    if (active && HasRewards(source, eventId)) OpenOffer(source, eventId);
}

void ManagedOffersFlow::HandlePopupOpened(const std::string& source) {
    RecordFirstInteraction(source);
    // The seen flag must be set before the widgets are updated, because UpdateWidget despawns
    // those of unseen sources.
    if (!_store.GetHasSeenPopup(source)) _store.SetHasSeenPopup(source, true);
    UpdateAllWidgets();
}

void ManagedOffersFlow::HandleCtaClicked(const std::string& source) { _store.SetLastInteractionUtc(source, DeviceClock::UtcNow()); }

// Rewards without configuration are reported and still claimed through the owner, but yield no
// grant.
std::vector<OfferRewardGrant> ManagedOffersFlow::BuildRewardGrants(const std::vector<EligibleReward>& rewards) {
    return OfferRewardGrouping::BuildGrants(_config.get(), &rewards, [this](const EligibleReward& reward) {
        _owner.ReportManagedError("reward_config_missing", "No rewards configured for " + Key(reward.Source, reward.EventId) +
                                                               " — acknowledging without granting.");
        _owner.ClaimReward(reward.RewardId);
    });
}

UI::OfferWidget* ManagedOffersFlow::WidgetOf(const std::string& source) const {
    auto found = _widgets.find(source);
    return found == _widgets.end() ? nullptr : found->second.Get();
}

void ManagedOffersFlow::UpdateAllWidgets() {
    // Names are collected first because UpdateWidget may erase from _widgets. Sources that have a
    // widget but no event any more are included so that their widget gets removed.
    std::vector<std::string> sources;
    auto add = [&sources](const std::string& source) {
        if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
    };
    for (const auto& [source, widget] : _widgets) add(source);
    for (const ActiveEventData& event : _activeEvents) add(event.Source);
    for (const std::string& source : sources) UpdateWidget(source);
}

void ManagedOffersFlow::UpdateWidget(const std::string& source) {
    const ActiveEventData* event = FirstActiveEvent(source);
    if (!_widgetsRoot || event == nullptr || !_store.GetHasSeenPopup(source) || IsInactive(source)) {
        DespawnWidget(source);
        return;
    }
    if (_unavailableWidgets.count(Key(source, event->EventId)) > 0) return;
    // A widget already showing this event is kept. One for another event stays until its
    // replacement has loaded.
    if (UI::OfferWidget* live = WidgetOf(source); live != nullptr && live->EventId() == event->EventId) return;
    SpawnWidget(source, event->EventId);
}

// Allows one pending spawn per source; further calls return until the callback clears the mark.
void ManagedOffersFlow::SpawnWidget(const std::string& source, const std::string& eventId) {
    if (!_widgetSpawnsInFlight.insert(source).second) return;
    std::weak_ptr<ManagedOffersFlow*> weak = self;
    _owner.SpawnOfferWidgetAsync(source, eventId, _widgetsRoot.Get()).Then([weak, source, eventId](const IOffersFlowOwner::WidgetTask& done) {
        UI::OfferWidget* widget = done.Succeeded() ? done.Result().Get() : nullptr;
        if (weak.expired()) {
            // The widget arrived after the flow was gone and nobody would own it, so it is
            // destroyed here.
            if (widget != nullptr) widget->GetRuntime().Destroy(widget->GetGameObject());
            return;
        }
        ManagedOffersFlow& flow = **weak.lock();
        flow._widgetSpawnsInFlight.erase(source);
        if (widget == nullptr) {
            flow._unavailableWidgets.insert(Key(source, eventId));
            return;
        }
        const bool stillActive = std::any_of(flow._activeEvents.begin(), flow._activeEvents.end(), [&](const ActiveEventData& e) {
            return e.Source == source && e.EventId == eventId;
        });
        // The state may have changed during the load, so the conditions of UpdateWidget are
        // checked again before the widget is kept.
        if (!flow._widgetsRoot || !stillActive || !flow._store.GetHasSeenPopup(source) || flow.IsInactive(source)) {
            widget->GetRuntime().Destroy(widget->GetGameObject());
            return;
        }
        // The old widget goes first; overwriting the map entry alone would drop the reference and
        // leave the object in the scene.
        flow.DespawnWidget(source);
        flow._widgets[source] = widget;
    });
}

void ManagedOffersFlow::DespawnWidget(const std::string& source) {
    auto found = _widgets.find(source);
    if (found == _widgets.end()) return;
    // The pointer is read before the erase, which invalidates `found`. It is null when the widget
    // was already destroyed elsewhere.
    UI::OfferWidget* widget = found->second.Get();
    _widgets.erase(found);
    if (widget != nullptr) widget->GetRuntime().Destroy(widget->GetGameObject());
}

void ManagedOffersFlow::DespawnAllWidgets() {
    for (auto& [source, weak] : _widgets)
        if (UI::OfferWidget* widget = weak.Get()) widget->GetRuntime().Destroy(widget->GetGameObject());
    _widgets.clear();
}

} // namespace Pemrak::ExternalOffers::Flow
