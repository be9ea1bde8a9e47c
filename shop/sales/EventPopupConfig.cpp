/*
 * Writes the last showing to the preferences as a string of ticks and reads it back as a date; the
 * immediate Save keeps it across a restart.
 */
#include "shop/sales/EventPopupConfig.h"

#include "engine/platform/Preferences.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"

void EventPopupConfig::OnPopupShown(const Args&) {
    engine::Preferences& preferences = engine::Preferences::Instance();
    preferences.SetString(lastPopupShowTimeKey, TimeUtils::ToTicksAsString(DateTimeManager::Now()));
    preferences.Save();
}

DateTime EventPopupConfig::LastPopupShowTime() const {
    return TimeUtils::ToDateTime(engine::Preferences::Instance().GetString(lastPopupShowTimeKey));
}
