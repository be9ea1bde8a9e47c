/*
 * Holds user attributes back until the ByteBrew SDK is initialised and formats event parameters as
 * its text.
 */
#include "services/ByteBrewManager.h"

#include "engine/core/Log.h"
#include "sdk/analytics/ByteBrewSdk.h"
#include "sdk/core/SdkRegistry.h"

void ByteBrewManager::SetUserProperty(const std::string& name, const std::string& property) {
    ByteBrewManager* self = Instance();
    // The wait runs as a routine on this component, so without an active one the property is
    // dropped with a warning.
    if (self == nullptr || !self->IsActiveAndEnabled()) {
        engine::Log::Warning("[ByteBrewManager] SetUserProperty: no ByteBrew object to wait on, " + name + " is lost");
        return;
    }
    self->StartRoutine(self->WaitInitAndSetAttribute(name, property));
}

// Takes its texts by value because the routine may resume frames later, when the caller's strings
// are gone.
engine::Routine ByteBrewManager::WaitInitAndSetAttribute(std::string name, std::string property) {
    while (!sdk::SdkRegistry::ByteBrew().IsByteBrewInitialized()) co_await engine::NextFrame();
    sdk::SdkRegistry::ByteBrew().SetCustomUserDataAttribute(name, property);
}

std::string ByteBrewManager::ParseEventValues(const AnalyticsParameters& parameters) {
    std::string text;
    // A level_id of 7 followed by a true flag "won" gives "level_id=7;won=True;".
    for (const auto& [key, value] : parameters.Entries()) text += key + "=" + AnalyticsParameters::TextOf(value) + ";";
    return text;
}

void ByteBrewManager::LogPurchase(const std::string& currency, double amount, const std::string& itemId,
                                  const std::string& category) {
    sdk::SdkRegistry::ByteBrew().TrackInAppPurchaseEvent("Google Play Store", currency, static_cast<float>(amount),
                                                         itemId, category);
}
