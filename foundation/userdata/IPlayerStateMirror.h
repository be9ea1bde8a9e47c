#pragma once

#include "foundation/SkillButtonID.h"

#include <cstdint>

// The LiveOps player state that mirrors what the player owns: skip-ad
// tickets, ad removal and one value per booster. LiveOps implements it.
class IPlayerStateMirror {
public:
    virtual ~IPlayerStateMirror() = default;
    virtual void UpdateBoosterValue(SkillButtonID id, int32_t amount) = 0;
    virtual void SetSkipAdTickets(int32_t amount) = 0;
    virtual void SetNoAds(bool noAds) = 0;
};
