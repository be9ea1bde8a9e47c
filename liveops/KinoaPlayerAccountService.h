#pragma once

#include "foundation/core/Common/Singleton.h"

#include <string>

// The LiveOps player id: the SDK's, chosen at log-in from the stored
// preference, the SDK's own, the record's id or a new GUID, in that order.
class KinoaPlayerAccountService : public Common::Singleton<KinoaPlayerAccountService> {
public:
    static constexpr const char* ActivePlayerIdKey = "ActivePlayerID";

    std::string ActivePlayerID() const;
    void SetActivePlayerID(const std::string& id);
    void LogInPlayer();
    std::string GetLoggedInPlayerId() const { return ActivePlayerID(); }

    // 36 characters, lower-case, hyphenated.
    static std::string NewGuid();
};
