#pragma once

#include "foundation/userdata/IPlayerStateMirror.h"

// Where the player record mirrors its resource changes: the LiveOps player state.
class KinoaPlayerStateMirror final : public IPlayerStateMirror {
public:
    void UpdateBoosterValue(SkillButtonID id, int32_t amount) override;
    void SetSkipAdTickets(int32_t amount) override;
    void SetNoAds(bool noAds) override;
};
