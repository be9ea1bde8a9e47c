/*
 * Answers and clears two purchase flags, through installed hooks or straight from the preferences.
 * Each of the four query and remove methods checks its own hook and otherwise falls back to
 * FlagSet or DeleteFlag, so a partly filled set works. The hooks live in one static object shared
 * by all methods.
 */
#include "foundation/userdata/LegacyPurchaseFlags.h"

#include "engine/core/HookRegistry.h"
#include "engine/platform/Preferences.h"

namespace {
// Built on first use, so it is ready even if the check in Listed runs while other statics are
// still being set up.
LegacyPurchaseFlags::Hooks& Installed() {
    static LegacyPurchaseFlags::Hooks hooks;
    return hooks;
}

// Optional: the default reads and deletes the same preference keys the store's readers do.
const engine::HookRegistration Listed{"LegacyPurchaseFlags", "shop", engine::HookNeed::Optional, [] {
                                          // True only with all four hooks present, although the
                                          // methods fall back one by one.
                                          const LegacyPurchaseFlags::Hooks& hooks = Installed();
                                          return hooks.IsNoAdsLegacy && hooks.RemoveNoAdsLegacy &&
                                                 hooks.HasBoughtStarterPackLegacy && hooks.RemoveStarterPackLegacy;
                                      }};

// Only a value above 0 counts as set.
bool FlagSet(std::string_view key) { return engine::Preferences::Instance().GetInt(key) > 0; }
void DeleteFlag(std::string_view key) { engine::Preferences::Instance().DeleteKey(key); }
} // namespace

// Replaces the whole set: a hook left empty in the new one also drops the earlier one.
void LegacyPurchaseFlags::Install(Hooks hooks) { Installed() = std::move(hooks); }

void LegacyPurchaseFlags::Reset() { Installed() = {}; }

bool LegacyPurchaseFlags::IsNoAdsLegacy() {
    return Installed().IsNoAdsLegacy ? Installed().IsNoAdsLegacy() : FlagSet(RemoveAdsKey);
}

void LegacyPurchaseFlags::RemoveNoAdsLegacy() {
    if (Installed().RemoveNoAdsLegacy) Installed().RemoveNoAdsLegacy();
    else DeleteFlag(RemoveAdsKey);
}

bool LegacyPurchaseFlags::HasBoughtStarterPackLegacy() {
    return Installed().HasBoughtStarterPackLegacy ? Installed().HasBoughtStarterPackLegacy() : FlagSet(StarterPackKey);
}

void LegacyPurchaseFlags::RemoveStarterPackLegacy() {
    if (Installed().RemoveStarterPackLegacy) Installed().RemoveStarterPackLegacy();
    else DeleteFlag(StarterPackKey);
}
