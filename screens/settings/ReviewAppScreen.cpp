/*
 * Handles the rate-us popup: its buttons lead to the store's review flow or page, or just close
 * it, and the outcome is kept in the preferences. The rated key means that the player should not
 * be asked again, not that a rating was given: declining, a low rating and repeated closing set it
 * too. The rating buttons compare the current rating with the minimum from the app settings.
 * Handlers ask the shared button gate before they change anything.
 */
#include "screens/settings/ReviewAppScreen.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "foundation/profile/ProfileManager.h"
#include "screens/settings/StoreReviewRunner.h"
#include "services/AnalyticController.h"
#include "shell/localization/LocalizationExtentions.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIExtentions.h"
#include "shell/ui/UIManager.h"

namespace {

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

void MarkRated() {
    Prefs().SetInt(ReviewAppScreen::AppRatedKey, 1);
    Prefs().Save();
}

AnalyticController* Analytics() { return AnalyticController::Instance(); }

} // namespace

// The key's presence is what counts; its value is not looked at, so writing any number marks the
// app as rated.
bool ReviewAppScreen::IsAppRated() { return Prefs().HasKey(AppRatedKey); }

void ReviewAppScreen::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    // The data is passed on as a copy, not moved, because it is read again below.
    UIGroup::Show(data, std::move(onCompleted));
    if (auto* own = dynamic_cast<Data*>(data.get())) recordOpenTimes = own->RecordOpenTimes;
}

void ReviewAppScreen::OnCloseButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
    if (recordOpenTimes) {
        const int closeTimes = Prefs().GetInt(CloseTimesKey, 0) + 1;
        Prefs().SetInt(CloseTimesKey, closeTimes);
        // The first recorded close stores 1 and leaves the popup free to return; the second makes
        // it 2 and sets the rated key.
        if (closeTimes > 1) Prefs().SetInt(AppRatedKey, 1);
        Prefs().Save();
    }
    if (AnalyticController* analytics = Analytics()) analytics->OnTapCloseInReviewPopup();
}

void ReviewAppScreen::OnYesButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    engine::Weak<ReviewAppScreen> self(this);
    // The request comes after a delay, with the popup already deactivated, and is dropped if the
    // screen has been destroyed by then.
    Invoke(RequestInvokeName, ReviewDelay, [self] {
        if (ReviewAppScreen* screen = self.Get()) screen->RequestStoreReview();
    });
    UIExtentions::Deactivate(GetGameObject());
    if (AnalyticController* analytics = Analytics()) analytics->OnTapYesInReviewPopup();
}

void ReviewAppScreen::OnNoButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
    MarkRated();
    if (AnalyticController* analytics = Analytics()) analytics->OnTapNoInReviewPopup();
}

void ReviewAppScreen::RequestStoreReview() {
    if (StoreReviewRunner* runner = StoreReviewRunner::Get(GetRuntime())) runner->RequestStoreReview();
}

std::string ReviewAppScreen::StorePage(const Corvend::AppSettings& settings, const std::string& googlePlayPage) {
    switch (settings.currentAndroidStore) {
    case 0: return googlePlayPage;
    case 1: return settings.amazonReviewURL;
    case 2: return settings.samsungReviewURL;
    // An unknown store gives an empty page, which NavigateToStore treats as an error and does not
    // open.
    default: return {};
    }
}

void ReviewAppScreen::OnSubmitButtonPressed() {
    Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
    if (profile == nullptr) return;
    // With a minimum of 4, a rating of 4 goes to the store and a 3 gets the thank-you toast.
    // NavigateToStore asks the gate itself, so this path must not use up the same press
    // beforehand.
    if (currentRating >= profile->GetAppSettings().minRatingToNavigateToStore) {
        NavigateToStore();
        return;
    }
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
    MarkRated();
    if (UIManager* ui = UIManager::Instance()) {
        auto toast = std::make_shared<UIToastMessage::Data>();
        toast->Message = Corvend::LocalizationExtentions::TextOr("txtRateUs_Thanks", ThanksText);
        // Long enough to read a whole sentence.
        toast->HideDelay = ThanksSeconds;
        ui->ShowUIGroupOverlay<UIToastMessage>(toast);
    }
}

void ReviewAppScreen::NavigateToStore() {
    if (!UIButtonGate::Pass()) return;
    Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
    if (profile == nullptr) return;
    const Corvend::AppSettings& settings = profile->GetAppSettings();
    // Checked here as well, because this method can be called without going through the submit
    // button.
    if (currentRating < settings.minRatingToNavigateToStore) return;
    const std::string page = StorePage(settings, StorePageUrl);
    if (page.empty()) {
        engine::Log::Error("[ReviewAppScreen] NavigateToStore: no review page for store " +
                           std::to_string(settings.currentAndroidStore));
        return;
    }
    // Only a page that really opened counts as a visit; otherwise the popup may be offered again.
    if (engine::UrlOpener::Open(page)) MarkRated();
}
