#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Tags a screen's in-game ad slot, so the slot reports its own load results as
// analytics events: "level_map", "level_complete" (the win screen) or "retry"
// (the rescue screen, which shows the "level_map" ad).
class GMAImmersiveAdPlacement : public engine::Component {
public:
    struct ScreenId {
        static constexpr std::array<std::string_view, 3> All{"level_map", "level_complete", "retry"};
    };
    struct Events {
        std::string_view Loaded;
        std::string_view Failed;
    };

    // What a screen passes on when the integration answered without an ad.
    static constexpr const char* NoAdShown = "no ad to show";

    std::string _screenId;
    // Where the events go; empty sends them to the analytics manager. Screens
    // route them through their own service seams.
    std::function<void(const std::string&)> LogEvent;

    void Hide();
    static const std::array<std::string_view, 3>& GetAllScreenIds() { return ScreenId::All; }
    // The events of a screen id; both empty for an id of no screen.
    static Events EventsOf(std::string_view screenId);

    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& error);

private:
    void Report(std::string_view event) const;
};
