/*
 * Declares the calls the flow makes back into its owner, so that the flow can decide what to show
 * without building popups or widgets itself. Popup and widget calls return tasks that yield weak
 * references, so a caller has to check both that the task succeeded and that the object is still
 * there.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "offers/package/UI/OfferRewardDisplay.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Pemrak::ExternalOffers::UI {
class OfferPopup;
class OfferWidget;
} // namespace Pemrak::ExternalOffers::UI

namespace Pemrak::ExternalOffers::Flow {

// What the managed flow asks of the facade that owns it: making and opening
// popups and widgets, reports and acknowledgements.
class IOffersFlowOwner {
public:
    using PopupTask = engine::Task<engine::Weak<UI::OfferPopup>>;
    using WidgetTask = engine::Task<engine::Weak<UI::OfferWidget>>;

    virtual ~IOffersFlowOwner() = default;
    virtual PopupTask PreloadOfferPopupAsync(const std::string& source, const std::string& eventId,
                                             engine::GameObject* parent) = 0;
    // No `rewards` means the caller had no reward group or no icon resolver; an empty list means
    // both existed but no entry had an icon.
    virtual PopupTask OpenOfferPopupAsync(const std::string& source, const std::string& eventId,
                                          engine::GameObject* parent,
                                          const std::optional<std::vector<UI::OfferRewardDisplay>>& rewards) = 0;
    virtual bool IsOfferPopupReady(const std::string& source, const std::string& eventId) const = 0;
    virtual WidgetTask SpawnOfferWidgetAsync(const std::string& source, const std::string& eventId,
                                             engine::GameObject* parent) = 0;
    virtual void ReportManagedError(const std::string& key, const std::string& message) = 0;
    // The flow also calls this for rewards it has no configuration for, to acknowledge them
    // without a grant.
    virtual void ClaimReward(const std::string& rewardId) = 0;
};

} // namespace Pemrak::ExternalOffers::Flow
