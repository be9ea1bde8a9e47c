#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

class GameConfigController;

namespace Controller {

// Applies the values of every successful remote fetch to each subsystem in a
// fixed order. Each step runs on its own: a missing component or a failure in
// one step is logged and the later steps still run.
class RemoteValuesHandler {
public:
    static constexpr const char* Tag = "[LoadingController] ";
    static constexpr const char* AppliedBreadcrumb = "remote_configs_applied";

    struct Step {
        std::string Name;
        std::function<void()> Run;
    };

    // Subscribes Apply to the holder's fetch notification; a second call for
    // the same holder does nothing, so the handler runs once per fetch.
    static void Subscribe(GameConfigController& holder);
    static bool IsSubscribedTo(const GameConfigController& holder);

    // The handler itself, run on the main thread for each successful fetch.
    static void Apply();
    // The steps in their order, for Apply and for tests that check the order.
    static std::vector<Step> Steps();
    // Runs one step, logging a failure instead of passing it on; true when it ran through.
    static bool RunGuarded(const Step& step);

    static void ResetForTests();

private:
    static inline engine::Weak<GameConfigController> subscribedTo;
};

} // namespace Controller
