#pragma once

#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineRunner.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

// The wait overlay. With a positive time-out it hides itself after that many
// seconds (scaled); without one it stays until hidden. Every show replaces the
// time-out of the show before, so an earlier time-out never hides a later show.
class UILoading : public UIGroup {
public:
    struct Data : UIGroupData {
        float TimeOut = 0;
    };

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;

    bool IsTimeOutRunning() const;

private:
    engine::Routine HideAfterSeconds(float seconds);
    void StopTimeOut();

    engine::RoutineHandle _hideAfterSecondsCoroutine;
};
