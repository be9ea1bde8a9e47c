/*
 * Connects the button on its own object to one of two screens. A click reports the tap to
 * analytics and then asks the social manager to open the screen.
 */
#include "services/games/SocialButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/SocialManager.h"

void SocialButton::Start() {
    engine::Button* target = GetGameObject().GetComponent<engine::Button>();
    if (target == nullptr) return;
    // Kept so that OnDestroy can take the listener off the same button.
    button = target;
    engine::Weak<SocialButton> self = this;
    // The type is read once here, so changing it after Start does not change what a click opens;
    // location is read at each tap.
    if (type == ButtonType::Leaderboard)
        click = target->OnClick.Add([self] {
            if (SocialButton* b = self.Get()) b->ShowLeaderboard();
        });
    else if (type == ButtonType::Achievement)
        click = target->OnClick.Add([self] {
            if (SocialButton* b = self.Get()) b->ShowAchievements();
        });
}

void SocialButton::OnDestroy() {
    if (engine::Button* target = button.Get()) target->OnClick.Remove(click);
}

void SocialButton::ShowLeaderboard() {
    // Each service is looked up separately, so a missing one does not stop the other.
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapLeaderboardButton(location);
    if (SocialManager* social = SocialManager::Instance()) social->ShowLeaderboard();
}

void SocialButton::ShowAchievements() {
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapAchievementsButton(location);
    if (SocialManager* social = SocialManager::Instance()) social->ShowAchievements();
}
