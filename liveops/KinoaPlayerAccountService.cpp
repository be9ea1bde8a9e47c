#include "liveops/KinoaPlayerAccountService.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/liveops/KinoaSdk.h"

#include <cstdio>

std::string KinoaPlayerAccountService::ActivePlayerID() const { return sdk::SdkRegistry::Kinoa().PlayerId(); }

void KinoaPlayerAccountService::SetActivePlayerID(const std::string& id) { sdk::SdkRegistry::Kinoa().SetPlayerId(id); }

std::string KinoaPlayerAccountService::NewGuid() {
    engine::Random& random = engine::Random::Shared();
    uint64_t high = random.Next();
    uint64_t low = random.Next();
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

void KinoaPlayerAccountService::LogInPlayer() {
    // The game reads the stored id and never writes it.
    const std::string stored = engine::Preferences::Instance().GetString(ActivePlayerIdKey);
    const std::string current = ActivePlayerID();
    const std::string id = stored.empty() ? current : stored;
    if (id.empty()) {
        const std::string& userId = TilvaroUserData::Instance().UserId;
        SetActivePlayerID(userId.empty() ? NewGuid() : userId);
        return;
    }
    if (id != current) SetActivePlayerID(id);
}
