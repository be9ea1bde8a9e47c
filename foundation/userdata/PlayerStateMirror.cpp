/*
 * Holds the one mirror that resource changes go to. Current returns the installed object or a
 * NoMirror that ignores each call, so callers need no null check.
 */
#include "foundation/userdata/PlayerStateMirror.h"

#include "engine/core/HookRegistry.h"

namespace {
class NoMirror final : public IPlayerStateMirror {
public:
    void UpdateBoosterValue(SkillButtonID, int32_t) override {}
    void SetSkipAdTickets(int32_t) override {}
    void SetNoAds(bool) override {}
};

std::shared_ptr<IPlayerStateMirror>& Installed() {
    static std::shared_ptr<IPlayerStateMirror> mirror;
    return mirror;
}

const engine::HookRegistration Listed{"PlayerStateMirror", "liveops", engine::HookNeed::Required,
                                      [] { return Installed() != nullptr; }};
} // namespace

// Installing a null pointer has the same effect as Reset.
void PlayerStateMirror::Install(std::shared_ptr<IPlayerStateMirror> mirror) { Installed() = std::move(mirror); }

void PlayerStateMirror::Reset() { Installed().reset(); }

// The reference does not keep the mirror alive: a later Install or Reset may destroy the object
// behind it.
IPlayerStateMirror& PlayerStateMirror::Current() {
    static NoMirror none;
    return Installed() ? *Installed() : static_cast<IPlayerStateMirror&>(none);
}
