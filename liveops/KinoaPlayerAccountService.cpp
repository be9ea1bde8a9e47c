/*
 * Settles the player id at log-in and hands it to the SDK, which is where the id is read from
 * afterwards.
 */
#include "liveops/KinoaPlayerAccountService.h"

#include "engine/platform/Preferences.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/Guid.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/liveops/KinoaSdk.h"

std::string KinoaPlayerAccountService::ActivePlayerID() const { return sdk::SdkRegistry::Kinoa().PlayerId(); }

void KinoaPlayerAccountService::SetActivePlayerID(const std::string& id) { sdk::SdkRegistry::Kinoa().SetPlayerId(id); }

std::string KinoaPlayerAccountService::NewGuid() { return Guid::NewText(); }

void KinoaPlayerAccountService::LogInPlayer() {
    // The game reads the stored id and never writes it.
    const std::string stored = engine::Preferences::Instance().GetString(ActivePlayerIdKey);
    const std::string current = ActivePlayerID();
    // With "A" stored and "B" in the SDK, "A" wins and is set below; with nothing stored, "B"
    // stays and the setter is not called.
    const std::string id = stored.empty() ? current : stored;
    if (id.empty()) {
        const std::string& userId = TilvaroUserData::Instance().UserId;
        // A GUID made here goes to the SDK only, not to the preference.
        SetActivePlayerID(userId.empty() ? NewGuid() : userId);
        return;
    }
    if (id != current) SetActivePlayerID(id);
}
