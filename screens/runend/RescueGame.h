/*
 * Declares the revive offer's screen, with the widgets it drives and the state of its countdown.
 * The widget pointers are public because the builder fills them in; they are weak, so each use has
 * to check for null.
 */
#pragma once

#include "engine/core/Object.h"
#include "play/board/GameOverReason.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class UIItemCounter;

// The revive offer: a countdown, a rewarded video or skip-ad tickets. The run
// is paused while it is open and resumes when it goes after a granted revive.
class RescueGame : public UIGroup {
public:
    // Passed to Show to say why the run ended; the reason picks the title and, for a bomb, the
    // description.
    class Data : public UIGroupData {
    public:
        GameOverReason Reason = GameOverReason::GRID_FILLED;
    };

    // The English texts, with the plural the sentence needs.
    static constexpr const char* ShortDescription = "Clear 3 rows and 3 columns to have more space";
    static constexpr const char* BombDescription = "Clear the time bomb, then clear 3 rows and 3 columns to have more space";
    static constexpr const char* CountdownName = "RescueCountdown";

    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtSkipAdTicketRequired;
    engine::Weak<engine::Text> txtDescription;
    engine::Weak<engine::Button> btnRescueWithAds;
    engine::Weak<engine::Button> btnRescueWithTicket;
    engine::Weak<engine::Text> txtRemainingTime;
    engine::Weak<engine::Image> imgTimeRemaining;
    // Seconds the offer lasts, read when the countdown starts and as the full length of the ring.
    float limitTime = 5;
    std::vector<engine::Weak<UIItemCounter>> itemCounters;
    // True between a granted revive and the OnDisable that follows, which resumes the run and
    // clears it.
    bool isRescueDone = false;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void SetRescueReason(GameOverReason reason);

    void OnContinueWithWatchVideoButtonPressed();
    void OnContinueWithSkipAdTicketButtonPressed();
    void OnCloseButtonPressed();

    // Ends the offer at once, as failed, when no ad is ready.
    void ShowRewardedToRescue();
    void UseSkipAdTicketToRescue();
    void OnRescueSuccessful();
    void OnRescueFailed();

    bool CountdownRunning() const { return countdownState == Countdown::Running; }
    bool CountdownPaused() const { return countdownState == Countdown::Paused; }
    float Remaining() const { return remaining; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    void UpdateCounters();

private:
    // Stopped ends the routine, while Paused keeps it looping without using up time.
    enum class Countdown { Stopped, Running, Paused };

    void StartCountdown();
    void StopCountdown();
    void Close();

    Countdown countdownState = Countdown::Stopped;
    // Seconds left; it can dip below zero for a frame before the routine notices.
    float remaining = 0;
};
