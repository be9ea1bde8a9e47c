/*
 * Runs the revive offer from opening to its one outcome. Show fills in the texts, OnEnable pauses
 * the run and starts the countdown routine, and the offer then ends in OnRescueSuccessful,
 * OnRescueFailed or the close button, which tell the run and hide the screen. OnDisable reads
 * isRescueDone to decide whether the run resumes, so that flag has to be set before Close. The
 * countdown state is shared by the routine and the two revive paths: the video stops it, while
 * tickets pause it until the spend is settled.
 */
#include "screens/runend/RescueGame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/schedule/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/Utils.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/boosterui/UIItemCounter.h"
#include "play/goals/GameplayManager.h"
#include "play/run/GamePlayUI.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/RunEndSupport.h"
#include "shell/localization/LocalizedText.h"
#include "shell/ui/UIManager.h"
#include "shell/localization/LocalizationExtentions.h"

#include <cmath>
#include <typeinfo>
#include <string>

namespace {

int TicketsPerRevive() {
    // Without a config a revive costs one ticket.
    const GameConfigController* config =
        GameConfigController::HasInstance() ? GameConfigController::Instance() : nullptr;
    return config != nullptr ? config->SkipAdTicketsPerRevive : 1;
}

// The tracking name of the run's mode ("classic", "journey", "challenge").
std::string RunModeName() {
    const GamePlayUI* run = RunEndSupport::Run();
    return Utils::ToTrackingString(run != nullptr ? run->currentGameMode : GameMode::Mode9x9Normal);
}

} // namespace

void RescueGame::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    // Null data, or data of another type, leaves the title and description as they were.
    if (const auto* rescue = dynamic_cast<const Data*>(data.get())) SetRescueReason(rescue->Reason);
    RunEndSupport::SetText(txtSkipAdTicketRequired, std::to_string(TicketsPerRevive()));
    UpdateCounters();
    UIGroup::Show(std::move(data), std::move(onCompleted));
}

void RescueGame::SetRescueReason(GameOverReason reason) {
    // The plain description is written first for each reason, so a bomb's text from an earlier
    // offer does not linger.
    RunEndSupport::SetText(txtDescription, Corvend::LocalizationExtentions::TextOr("txtRescue_Description", ShortDescription));
    const char* tag = nullptr;
    switch (reason) {
    case GameOverReason::GRID_FILLED: tag = "txtGameOver_gridfull"; break;
    case GameOverReason::TIME_OVER: tag = "txtGameOver_timeover"; break;
    case GameOverReason::BOMB_EXPLODED:
        tag = "txtGameOver_bombexplode";
        RunEndSupport::SetText(txtDescription, Corvend::LocalizationExtentions::TextOr("txtRescue_DescriptionBomb", BombDescription));
        break;
    }
    engine::Text* title = txtTitle.Get();
    // A reason outside the three cases keeps the old title.
    if (tag == nullptr || title == nullptr) return;
    Corvend::LocalizedText* localized = title->GetGameObject().GetComponent<Corvend::LocalizedText>();
    if (localized == nullptr) localized = &title->GetGameObject().AddComponent<Corvend::LocalizedText>();
    localized->UpdateLocalizationKey(tag);
}

void RescueGame::UpdateCounters() {
    for (const engine::Weak<UIItemCounter>& counter : itemCounters)
        if (UIItemCounter* widget = counter.Get()) widget->UpdateUI();
}

// ---- countdown ----

void RescueGame::OnEnable() {
    if (GamePlayUI* run = RunEndSupport::Run()) run->PauseGame();
    StartCountdown();
}

void RescueGame::OnDisable() {
    StopCountdown();
    // After a refusal the run stays paused here, since OnRescueCancelled has already been told.
    // The flag is then cleared so that the next offer starts as not granted.
    if (isRescueDone)
        if (GamePlayUI* run = RunEndSupport::Run()) run->ResumeGame();
    isRescueDone = false;
}

void RescueGame::StartCountdown() {
    // A countdown still going is ended first; two routines would both drain `remaining` and the
    // time would run twice as fast.
    StopCountdown();
    countdownState = Countdown::Running;
    remaining = limitTime;
    // The screen comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while a lambda's captures would be gone with the temporary lambda after the first
    // suspension.
    StartRoutine(CountdownName, [](RescueGame* screen) -> engine::Routine {
        while (screen->countdownState != Countdown::Stopped) {
            if (screen->countdownState == Countdown::Running) {
                if (screen->remaining <= 0) {
                    RunEndSupport::SetText(screen->txtRemainingTime, "0");
                    // Stopped before the offer fails, so that StopCountdown, reached again through
                    // OnDisable, returns early instead of stopping this routine from inside
                    // itself.
                    screen->countdownState = Countdown::Stopped;
                    screen->OnRescueFailed();
                    co_return;
                }
                if (engine::Image* fill = screen->imgTimeRemaining.Get())
                    fill->SetFillAmount(screen->limitTime > 0 ? screen->remaining / screen->limitTime : 0);
                // Rounded down: from a limit of 5 the first frame shows 5, 4.98 shows 4, and the
                // last second shows 0.
                RunEndSupport::SetText(screen->txtRemainingTime,
                                       std::to_string(static_cast<int>(std::floor(screen->remaining))));
                // Drained after drawing, so the first frame shows a full ring. While paused this
                // whole block is skipped, but the routine keeps looping and picks up with the time
                // that was left.
                screen->remaining -= screen->GetRuntime().Time().DeltaTime();
            }
            co_await engine::NextFrame();
        }
    }(this));
}

void RescueGame::StopCountdown() {
    if (countdownState == Countdown::Stopped) return;
    countdownState = Countdown::Stopped;
    StopRoutine(CountdownName);
}

// ---- the two ways to revive ----

void RescueGame::OnContinueWithWatchVideoButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    RunEndSupport::PressFeedback();
    ShowRewardedToRescue();
}

void RescueGame::OnContinueWithSkipAdTicketButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    RunEndSupport::PressFeedback();
    UseSkipAdTicketToRescue();
}

void RescueGame::ShowRewardedToRescue() {
    // Stopped before the ad is asked for, so the time cannot run out behind the video.
    StopCountdown();
    // With no ad ready the offer ends as a failure, the same as when the time runs out.
    if (!RunEndServices::CallIsAnyUnitReady()) {
        OnRescueFailed();
        return;
    }
    const std::string mode = RunModeName();
    RunEndServices::CallOnTapRewardedAdButton(mode);
    RunEndServices::CallOnTapRewardedAdReviveButton(mode);
    engine::Weak<RescueGame> self(this);
    RunEndServices::CallShowRewardedAd([self] {
        // A reward that arrives after the offer went has nothing left to revive.
        RescueGame* screen = self.Get();
        if (screen != nullptr && screen->IsOpen()) screen->OnRescueSuccessful();
    });
}

void RescueGame::UseSkipAdTicketToRescue() {
    // Paused rather than stopped, because a player short of tickets comes back to the seconds that
    // were left.
    if (countdownState == Countdown::Running) countdownState = Countdown::Paused;
    const int price = TicketsPerRevive();
    // A price of zero or less does not give a free revive; it leads to the video instead.
    if (price <= 0) {
        ShowRewardedToRescue();
        return;
    }
    TilvaroUserData& record = TilvaroUserData::Instance();
    if (!record.SecuredData.UseSkipAdTickets(price)) {
        auto more = std::make_shared<UIGetMoreSkipAdTickets::Data>();
        more->OpenFrom = "revive_screen";
        if (const GameplayManager* goals = RunEndSupport::Goals())
            more->GameMode = Utils::ToTrackingString(goals->CurrentGameMode());
        engine::Weak<RescueGame> self(this);
        // Closing the tickets popup does not retry the spend: the counters are refreshed and the
        // countdown goes on, so the player has to press again. The state is checked because the
        // offer may have ended meanwhile.
        more->OnHide = [self] {
            RescueGame* screen = self.Get();
            if (screen == nullptr) return;
            screen->UpdateCounters();
            if (screen->countdownState == Countdown::Paused) screen->countdownState = Countdown::Running;
        };
        UIManager* ui = RunEndSupport::Ui();
        // Without the tickets popup nothing would ever resume the countdown.
        if (ui == nullptr || !ui->ShowUIGroupOverlay(typeid(UIGetMoreSkipAdTickets), more))
            if (countdownState == Countdown::Paused) countdownState = Countdown::Running;
        return;
    }
    StopCountdown();
    // The spend is saved before the revive is granted, and the tracking calls come last.
    record.Save();
    OnRescueSuccessful();
    RunEndServices::CallOnSkipAdTicketsUsed(price, "revive");
    if (record.SecuredData.GetSkipAdTickets() <= 0)
        RunEndServices::CallOnSkipAdTicketDownToZero(record.SecuredData.JourneyLevel);
}

// ---- ends of the offer ----

void RescueGame::OnRescueSuccessful() {
    // Set before Close, since OnDisable reads it to resume the run.
    isRescueDone = true;
    if (GamePlayUI* run = RunEndSupport::Run()) run->OnRescueSuccessful();
    Close();
}

void RescueGame::OnRescueFailed() {
    isRescueDone = false;
    if (GamePlayUI* run = RunEndSupport::Run()) run->OnRescueCancelled();
    Close();
}

void RescueGame::OnCloseButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    isRescueDone = false;
    RunEndSupport::PressFeedback();
    if (GamePlayUI* run = RunEndSupport::Run()) run->OnRescueCancelled();
    Close();
}

void RescueGame::Close() { Hide(); }
