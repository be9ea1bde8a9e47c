/*
 * Forwards each resource change of the player record straight into the state held by
 * KinoaPlayerStateService; it changes memory only and sends nothing itself.
 */
#include "liveops/KinoaPlayerStateMirror.h"

#include "liveops/KinoaPlayerStateService.h"

void KinoaPlayerStateMirror::UpdateBoosterValue(SkillButtonID id, int32_t amount) {
    KinoaPlayerStateService::Instance().PlayerState.UpdateBoosterValue(id, amount);
}

void KinoaPlayerStateMirror::SetSkipAdTickets(int32_t amount) {
    KinoaPlayerStateService::Instance().PlayerState.SkipAdTickets = amount;
}

void KinoaPlayerStateMirror::SetNoAds(bool noAds) { KinoaPlayerStateService::Instance().PlayerState.NoAds = noAds; }
