#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <string>

namespace engine {
class Button;
}

namespace Corvend {
struct AppSettings;
}

// The rate-us popup: the store's in-app review or the store page, with a
// memory of refusals ("APP_RATED", "POPUP_RATING_CLOSE_TIMES").
class ReviewAppScreen : public UIGroup {
public:
    struct Data : UIGroupData {
        bool RecordOpenTimes = false;
    };

    static constexpr const char* AppRatedKey = "APP_RATED";
    static constexpr const char* CloseTimesKey = "POPUP_RATING_CLOSE_TIMES";
    static constexpr const char* RequestInvokeName = "RequestStoreReview";
    static constexpr double ReviewDelay = 0.2;

    // The app's details page on Google Play (store 0); set from the build's settings.
    static inline std::string StorePageUrl;

    engine::Weak<engine::Button> btnSubmitReview;
    float currentRating = 5.0f;
    bool recordOpenTimes = false;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;

    void OnCloseButtonPressed();
    void OnYesButtonPressed();
    void OnNoButtonPressed();
    // Stops a review under way and starts a new one; it outlives the popup.
    void RequestStoreReview();
    // The store page, only for a rating of at least the setting.
    void NavigateToStore();
    // The submit control: a rating worth the store goes there (NavigateToStore); a lower one
    // is taken as the player's say, thanked for and closed, so no choice of stars is a dead end.
    void OnSubmitButtonPressed();

    static constexpr const char* ThanksText = "Thank you for your rating!";
    static constexpr float ThanksSeconds = 1.5f;

    // Whether the player rated, refused, or closed the counting popup twice.
    static bool IsAppRated();
    // The review page of the store the build is for (0 Google Play, 1 Amazon,
    // 2 Samsung); empty for any other store.
    static std::string StorePage(const Corvend::AppSettings& settings, const std::string& googlePlayPage);
};
