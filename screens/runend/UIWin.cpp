/*
 * Shows the level-complete results, moves the loyalty meter when one is running, and holds the
 * rating rule the end screens share. Opening fills the texts, settles whether the meter is
 * visible, stacks the panel and then hands over to the base show. While the meter moves, a blocker
 * takes the touches; the bar's completion callback lifts it and, on a full bar, launches the
 * partner offer. Leaving through home runs the rating and promotion checks once the level map
 * calls back.
 */
#include "screens/runend/UIWin.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "offers/UIMisplayProgressBar.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/RunEndSupport.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/UIUnlockNewFeature.h"
#include "shell/ui/UIManager.h"

namespace {
// The holder's own value, for when no configuration holder exists.
constexpr int DefaultRateUsFirstShown = 5;
} // namespace

void UIWin::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    FillTexts();
    ShowLoyaltyMeter();
    // Stacking has to follow the meter step, which decides whether the bar is active and takes up
    // room.
    Column.Restack();
    UIGroup::Show(std::move(data), std::move(onCompleted));
}

void UIWin::FillTexts() {
    const LevelupSystem* levels = RunEndSupport::Levels();
    RunEndSupport::SetText(txtIQ, RunEndSupport::IqText(levels));
    RunEndSupport::FillScores(levels, txtScore, txtBestScore, txtBestCombo);
}

void UIWin::HideMeter() {
    if (UIMisplayProgressBar* bar = uiMisplayProgressBar.Get()) bar->GetGameObject().SetActive(false);
    // The blocker goes together with the bar: with no meter moving, no completion callback would
    // come to lift it.
    if (engine::GameObject* blocker = pnlBlockInput.Get()) blocker->SetActive(false);
}

void UIWin::ShowLoyaltyMeter() {
    const std::optional<RunEndServices::LoyaltyMeter> meter = RunEndServices::CallGetLoyaltyMeter();
    UIMisplayProgressBar* bar = uiMisplayProgressBar.Get();
    if (bar == nullptr || !meter || !meter->IsEnabled || meter->IsLaunched || meter->IsPermanentlyClosed) {
        HideMeter();
        return;
    }
    // A meter without a launch level has no share to show.
    if (meter->ActiveLevel <= 0) {
        engine::Log::Warning("[UIWin] the loyalty meter has no active level; its bar stays hidden");
        HideMeter();
        return;
    }
    const int journeyLevel = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    const float activeLevel = static_cast<float>(meter->ActiveLevel);
    // With an active level of 10 and a journey level of 6 the bar moves from 4/10 = 0.4 to 5/10 =
    // 0.5. At journey level 11 it ends on 10/10 = 1, which counts as full in the callback below.
    // The divisor is a float, so the shares are not cut to whole numbers.
    const float from = static_cast<float>(journeyLevel - 2) / activeLevel;
    const float to = static_cast<float>(journeyLevel - 1) / activeLevel;

    bar->GetGameObject().SetActive(true);
    if (engine::GameObject* blocker = pnlBlockInput.Get()) blocker->SetActive(true);
    engine::Weak<UIWin> self(this);
    bar->ShowProcess(from, to, MeterDuration, MeterDelay, [self, to] {
        UIWin* screen = self.Get();
        if (screen == nullptr) return;
        // The blocker is lifted before the check for a full bar, so touches come back whether or
        // not the launch is due.
        if (engine::GameObject* blocker = screen->pnlBlockInput.Get()) blocker->SetActive(false);
        if (to < 1) return;
        RunEndServices::CallLaunchMisplay();
        auto unlocked = std::make_shared<UIUnlockNewFeature::Data>();
        unlocked->title = UnlockedTitle;
        if (UIMisplayProgressBar* shown = screen->uiMisplayProgressBar.Get())
            unlocked->icon = engine::Sprite::Named(shown->MisplayIcon);
        if (UIManager* ui = RunEndSupport::Ui()) ui->ShowUIGroupOverlay<UIUnlockNewFeature>(unlocked);
    });
}

void UIWin::OnHomeButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    Hide();
    RunEndSupport::PressFeedback();
    RunEndServices::AfterInterstitial([] {
        if (NavigationController* navigation = NavigationController::Instance())
            navigation->LoadToLevelMap([] { ShowPromotionPopup(); });
    });
}

bool UIWin::ShowPopupReview() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    const GameConfigController* config =
        GameConfigController::HasInstance() ? GameConfigController::Instance() : nullptr;
    const int firstShown = config != nullptr ? config->rateUsFirstShown : DefaultRateUsFirstShown;
    const int journeyLevel = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    const int countdown = DataHelper::CountDownShowPopupRating();
    // All three conditions must hold: never marked as rated, journey level beyond the first-shown
    // level, countdown used up. With the default of 5, level 5 is too early and level 6 qualifies.
    if (!prefs.HasKey("APP_RATED") && firstShown < journeyLevel && countdown <= 0) {
        RunEndServices::CallShowReviewScreen();
        DataHelper::SetCountDownShowPopupRating(RatingCountdown);
        return true;
    }
    // Every call that does not prompt lowers the countdown, even when the level or the rated mark
    // was the reason. After a prompt sets it to 10, ten calls bring it down to 0 and the eleventh
    // may prompt again.
    DataHelper::SetCountDownShowPopupRating(countdown - 1);
    return false;
}

void UIWin::ShowPromotionPopup() {
    // The result is not used: the promotion check runs whether or not the review prompt opened.
    ShowPopupReview();
    RunEndServices::CallCheckAndShowPromotionPopup();
}
