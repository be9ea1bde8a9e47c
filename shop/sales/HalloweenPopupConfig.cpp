/*
 * Decides when the Halloween popup is due from the game count, past purchases and trusted time.
 * OnPopupShown must follow each showing, because it records both the stored time and the count
 * that IsConditionMet compares with; that count lives in memory only.
 */
#include "shop/sales/HalloweenPopupConfig.h"

#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeSpan.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "shop/sales/UIHalloweenPopup.h"

#include <typeinfo>

namespace {

// The pointer form of any_cast gives null for another type instead of throwing, so wrong arguments
// simply mean "not due".
const int* GameCount(const EventPopupConfig::Args& args) {
    return args.empty() ? nullptr : std::any_cast<int>(&args.front());
}

} // namespace

HalloweenPopupConfig::HalloweenPopupConfig() : EventPopupConfig(Id, typeid(UIHalloweenPopup)) {}

bool HalloweenPopupConfig::IsConditionMet(const Args& args) {
    const int* count = GameCount(args);
    if (count == nullptr || *count % 2 != 0 || *count == _lastGameplayCountShown) return false;
    if (TilvaroUserData::Instance().TrackingData.GetShopItemBoughtTimes(Id) > 0) return false;
    // Judged on trusted time only: a device clock moved forward brings no extra showing.
    if (!DateTimeManager::IsUpToDate()) return false;
    // A popup never shown has the minimum date here, so the gap far exceeds 24 hours.
    const TimeSpan since = DateTimeManager::Now() - LastPopupShowTime();
    return since.Ticks() >= static_cast<int64_t>(HoursBetween * TimeSpan::TicksPerHour);
}

void HalloweenPopupConfig::OnPopupShown(const Args& args) {
    EventPopupConfig::OnPopupShown(args);
    if (const int* count = GameCount(args)) _lastGameplayCountShown = *count;
}

std::shared_ptr<UIGroupData> HalloweenPopupConfig::GetPopupData() {
    auto data = std::make_shared<UIHalloweenPopup::Data>();
    data->EventPopupShopItemId = Id;
    return data;
}
