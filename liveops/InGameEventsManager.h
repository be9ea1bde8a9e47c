#pragma once

#include "foundation/core/SingletonComponent.h"

#include <string>
#include <string_view>
#include <vector>

namespace InGameEvents {

// The run-long keeper of the LiveOps in-game events; here, the list of LiveOps
// message ids whose messages the remote configuration suppresses. Kept across
// scene loads from the first scene on.
class InGameEventsManager : public SingletonComponent<InGameEventsManager> {
public:
    // The remote JSON "IgnoreEventOfferIds" (an array of ids, or an object whose
    // values are ids): the list is rebuilt from it; empty clears it; a text that
    // is not JSON clears it and is logged. Never throws.
    void ApplyRemoteConfig(std::string_view remoteText);
    bool IsIgnored(std::string_view messageId) const;
    const std::vector<std::string>& IgnoredIds() const { return _ignoreEventOfferIds; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _ignoreEventOfferIds;
};

} // namespace InGameEvents
