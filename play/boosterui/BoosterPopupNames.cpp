/*
 * Turns a booster id into its popup's screen name and the goal tracker's current mode into a
 * tracking string.
 */
#include "play/boosterui/BoosterPopupNames.h"

#include "foundation/utils/Utils.h"
#include "play/board/SkillButtonIdUtils.h"
#include "play/goals/GameplayManager.h"

#include <cctype>

std::string BoosterPopupNames::ScreenId(SkillButtonID skillId) {
    return ScreenPrefix + ToLower(SkillButtonIdUtils::GetSkillName(skillId));
}

std::optional<std::string> BoosterPopupNames::TrackingGameMode() {
    const GameplayManager* goals = GameplayManager::Instance();
    if (goals == nullptr) return std::nullopt;
    return Utils::ToTrackingString(goals->CurrentGameMode());
}

std::string BoosterPopupNames::ToLower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a signed char can hold,
    // hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
