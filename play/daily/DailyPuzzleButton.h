#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/time/TimeSpan.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The home screen's daily-puzzle button: open while today's puzzle waits,
// disabled with a countdown to the next one once it is won.
class DailyPuzzleButton : public engine::Component {
public:
    engine::Weak<engine::GameObject> pnlDailyPuzzle;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::Text> txtRefreshTime;
    engine::Weak<engine::GameObject> imgNotify;

    void CheckUpdateDailyPuzzle();
    bool IsCountingDown() const;

    // Hours, minutes and seconds, two digits each: 07:04:09. Negative reads as 00:00:00.
    static std::string FormatCountdown(TimeSpan remaining);
    static constexpr const char* CountdownRoutineName = "DailyPuzzleCountdown";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountdownRoutine();
    engine::RoutineHandle countdownRoutine;
};
