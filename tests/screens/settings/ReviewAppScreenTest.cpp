/*
 * Exercises the rating popup: its close, no, yes and submit buttons, the half-star row, and the
 * choice of store page. A fake store service hands out unfinished operations, which a test
 * completes by hand to stop the review between its request and launch steps. Whether the player
 * has rated is read from the preferences, since that key is what the different routes through the
 * popup set or leave unset.
 */
#include "screens/settings/SettingsFixture.h"

#include "engine/ui/Text.h"
#include "foundation/profile/AppSettings.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/SelectRatingStars.h"
#include "shell/popups/UIToastMessage.h"

#include <memory>

namespace settings_tests {
namespace {

using Code = StoreReviewService::ReviewErrorCode;

// A store whose review steps finish when the test says so.
class FakeReview : public StoreReviewService {
public:
    // Operations are shared with the code that waits on them, so finishing one here by index is
    // seen there.
    std::vector<std::shared_ptr<Operation>> Requests;
    std::vector<std::shared_ptr<Operation>> Launches;
    std::vector<std::string> LaunchedWith;

    std::shared_ptr<Operation> RequestReviewFlow() override {
        Requests.push_back(std::make_shared<Operation>());
        return Requests.back();
    }
    std::shared_ptr<Operation> LaunchReviewFlow(const std::string& reviewInfo) override {
        LaunchedWith.push_back(reviewInfo);
        Launches.push_back(std::make_shared<Operation>());
        return Launches.back();
    }
    // Error and info are filled in before IsDone is raised, so a finished operation already
    // carries its result. The info given to a request is what the launch step should receive
    // later.
    static void Finish(Operation& operation, Code error, std::string info = {}) {
        operation.Error = error;
        operation.ReviewInfo = std::move(info);
        operation.IsDone = true;
    }
};

class ReviewAppScreenTest : public SettingsFixture {
protected:
    // The member initializer of review runs before this body, so a real service is installed, and
    // that happens before any scene is loaded.
    ReviewAppScreenTest() { StoreReviewService::Install(review); }

    const engine::GameObject& Popup() const { return Screens.Review->GetGameObject(); }
    // With recordOpenTimes true the popup counts its closes, and the second one marks the app as
    // rated; with false closing leaves no trace.
    void OpenPopup(bool recordOpenTimes) {
        auto data = std::make_shared<ReviewAppScreen::Data>();
        data->RecordOpenTimes = recordOpenTimes;
        Open<ReviewAppScreen>(data);
        driver.Step();
    }
    // Looked up on each call, because the popup belongs to the currently loaded scene.
    SelectRatingStars& Stars() const { return *Popup().FindDeep("Stars")->GetComponent<SelectRatingStars>(); }
    // "F" for a filled half, "E" for an empty one, in order.
    std::string Halves() const {
        std::string out;
        for (const auto& star : Stars().allStars)
            out += star.Get()->GetSprite().Path().find("empty") != std::string::npos ? "E" : "F";
        return out;
    }
    // The key's presence is what counts here; its value is not read.
    static bool Rated() { return Prefs().HasKey(ReviewAppScreen::AppRatedKey); }

    std::shared_ptr<FakeReview> review = std::make_shared<FakeReview>();
};

struct CloseCase {
    std::string Name;
    bool RecordOpenTimes;
    int Closes;
    // Zero also means that the key must not have been written at all.
    int ExpectedCloseTimes;
    bool ExpectedRated;
};

class ReviewCloseTest : public ReviewAppScreenTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ReviewCloseTest, ClosingCountsOnlyForACountingPopupAndTheSecondCloseRates) {
    const CloseCase& c = GetParam();
    LoadMain();
    // Opening anew in each round shows that the count carries over from one opening to the next
    // through the preferences.
    for (int i = 0; i < c.Closes; ++i) {
        OpenPopup(c.RecordOpenTimes);
        Tap(Popup(), "BtnClose");
        EXPECT_FALSE(IsOpen(Screens.Review));
    }
    EXPECT_EQ(Prefs().GetInt(ReviewAppScreen::CloseTimesKey, 0), c.ExpectedCloseTimes);
    EXPECT_EQ(Prefs().HasKey(ReviewAppScreen::CloseTimesKey), c.ExpectedCloseTimes > 0);
    EXPECT_EQ(Rated(), c.ExpectedRated);
}

// Two counting closes bring the stored count to 2 and set the rated key; the same two closes
// without counting leave both keys absent.
INSTANTIATE_TEST_SUITE_P(Review, ReviewCloseTest,
                         ::testing::Values(CloseCase{"FirstCountingClose", true, 1, 1, false},
                                           CloseCase{"SecondCountingClose", true, 2, 2, true},
                                           CloseCase{"NotCounting", false, 2, 0, false}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ReviewAppScreenTest, TheWinScreensPromptCountsItsCloses) {
    LoadMain();
    RunEndServices::CallShowReviewScreen();
    driver.Step();
    ASSERT_TRUE(IsOpen(Screens.Review));
    EXPECT_TRUE(Screens.Review->recordOpenTimes);
    // A later opening without its own data keeps the setting.
    Open<ReviewAppScreen>();
    EXPECT_TRUE(Screens.Review->recordOpenTimes);
}

TEST_F(ReviewAppScreenTest, NoRatesAtOnce) {
    LoadMain();
    OpenPopup(false);
    Tap(Popup(), "BtnNo");
    EXPECT_FALSE(IsOpen(Screens.Review));
    EXPECT_TRUE(Rated());
    // Declining settles the matter without asking the store for a review.
    EXPECT_TRUE(review->Requests.empty());
}

TEST_F(ReviewAppScreenTest, YesRatesOnlyOnceTheReviewFlowCompletesEvenAfterTheSceneChanged) {
    LoadMain();
    OpenPopup(true);
    // A raw click is used to catch the moment when the popup has closed but its delayed request
    // has not yet gone out.
    pointer.Click(*Popup().FindDeep("BtnYes"));
    EXPECT_FALSE(IsOpen(Screens.Review)) << "closes before the review starts";
    EXPECT_TRUE(review->Requests.empty());
    driver.StepSeconds(0.25);
    ASSERT_EQ(review->Requests.size(), 1u);

    // The popup's scene goes away while the request is pending, so the rest of the flow must not
    // depend on the popup's object still being there.
    driver.LoadEmptyScene("Elsewhere");
    FakeReview::Finish(*review->Requests[0], Code::NoError, "info-1");
    // The flow gets two frames to notice the finished operation and move to its next step.
    driver.Step(2);
    ASSERT_EQ(review->Launches.size(), 1u);
    EXPECT_EQ(review->LaunchedWith, std::vector<std::string>{"info-1"});
    // A launched review is not yet a completed one, so the key stays unset until the launch
    // operation finishes too.
    EXPECT_FALSE(Rated());
    FakeReview::Finish(*review->Launches[0], Code::NoError);
    driver.Step(2);
    EXPECT_TRUE(Rated());
}

struct FailureCase {
    std::string Name;
    Code RequestError;
    Code LaunchError;
    // Tells whether the flow gets as far as launching; when it does not, LaunchError is unused.
    bool Launched;
    // An empty string means that no store review error may be logged.
    std::string Logged;
};

class ReviewFailureTest : public ReviewAppScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReviewFailureTest, AFailedReviewLeavesThePopupToBeOfferedAgain) {
    const FailureCase& c = GetParam();
    LoadMain();
    // Capturing starts before the popup opens, so messages from the whole flow are included.
    engine::LogCapture log;
    OpenPopup(true);
    Tap(Popup(), "BtnYes");
    ASSERT_EQ(review->Requests.size(), 1u);
    FakeReview::Finish(*review->Requests[0], c.RequestError);
    driver.Step(2);
    ASSERT_EQ(review->Launches.size(), c.Launched ? 1u : 0u);
    if (c.Launched) FakeReview::Finish(*review->Launches[0], c.LaunchError);
    driver.Step(2);
    EXPECT_FALSE(Rated());
    EXPECT_EQ(log.Contains("Store review get error"), !c.Logged.empty());
    if (!c.Logged.empty()) {
        EXPECT_TRUE(log.Contains(c.Logged));
    }
}

// A failed request ends the flow without a log entry, while a failed launch is logged with its
// error's name. Neither marks the app as rated.
INSTANTIATE_TEST_SUITE_P(
    Review, ReviewFailureTest,
    ::testing::Values(FailureCase{"RequestFailsSilently", Code::ErrorRequestingFlow, Code::NoError, false, ""},
                      FailureCase{"LaunchFails", Code::NoError, Code::ErrorLaunchingFlow, true,
                                  "Store review get error: ErrorLaunchingFlow"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(ReviewAppScreenTest, ASecondRequestReplacesTheOneUnderWay) {
    LoadMain();
    // Called directly on the screen, so two requests can overlap without the popup closing in
    // between.
    Screens.Review->RequestStoreReview();
    Screens.Review->RequestStoreReview();
    ASSERT_EQ(review->Requests.size(), 2u);
    // The replaced request finishes successfully, yet nobody may act on it; otherwise two reviews
    // would be launched.
    FakeReview::Finish(*review->Requests[0], Code::NoError);
    driver.Step(2);
    EXPECT_TRUE(review->Launches.empty()) << "the first review was stopped";
    FakeReview::Finish(*review->Requests[1], Code::NoError);
    driver.Step(2);
    EXPECT_EQ(review->Launches.size(), 1u);
}

TEST_F(ReviewAppScreenTest, TheStarsStartFullAndFollowPressesInHalfStars) {
    LoadMain();
    OpenPopup(true);
    // Ten halves make five stars, and the rating starts at the full 5.0.
    EXPECT_EQ(Halves(), "FFFFFFFFFF");
    EXPECT_FLOAT_EQ(Screens.Review->currentRating, 5.0f);

    struct Step {
        int Index;
        std::string Halves;
        // Half the number of filled halves: index 6 leaves seven filled, which gives 3.5.
        float Rating;
    };
    // A filled half empties those after it; an empty one fills up to itself.
    for (const Step& step : {Step{6, "FFFFFFFEEE", 3.5f}, Step{2, "FFFEEEEEEE", 1.5f}, Step{8, "FFFFFFFFFE", 4.5f},
                             Step{0, "FEEEEEEEEE", 0.5f}, Step{9, "FFFFFFFFFF", 5.0f}}) {
        // The cases run on the same popup, so each starts from the halves left by the one before:
        // index 2 empties from 3.5 down to 1.5, then index 8 fills up to 4.5.
        Stars().ProcessStar(step.Index);
        EXPECT_EQ(Halves(), step.Halves) << step.Index;
        EXPECT_FLOAT_EQ(Screens.Review->currentRating, step.Rating) << step.Index;
    }
}

TEST_F(ReviewAppScreenTest, PressingAndDraggingOverTheStarsRates) {
    LoadMain();
    OpenPopup(true);
    // Indices count halves from zero, so img-star-3 is the right half of the second star and gives
    // 2.0.
    pointer.Click(*Popup().FindDeep("img-star-3"));
    EXPECT_FLOAT_EQ(Screens.Review->currentRating, 2.0f);
    EXPECT_EQ(Halves(), "FFFFEEEEEE");

    // Drag from the first star to the fourth one's left half.
    pointer.DragAt(pointer.CentreOf(*Popup().FindDeep("img-star-0")), pointer.CentreOf(*Popup().FindDeep("img-star-6")),
                   8);
    // The drag ends on index 6, the seventh half, so the last half reached sets the rating.
    EXPECT_FLOAT_EQ(Screens.Review->currentRating, 3.5f);
    EXPECT_EQ(Halves(), "FFFFFFFEEE");
}

TEST_F(ReviewAppScreenTest, StarIndicesComeOnlyFromStarHalvesNames) {
    LoadMain();
    // One probe object is renamed for each case, as only the name of the hit object should matter.
    engine::GameObject& root = Base.Content->CreateChild("Probe");
    struct NameCase {
        std::string Name;
        int Index;
    };
    // Digits alone must follow the prefix: 12 is read as a whole number, while a missing number, a
    // trailing letter or a minus sign gives -1.
    for (const NameCase& c : {NameCase{"img-star-4", 4}, NameCase{"img-star-12", 12}, NameCase{"img-star-", -1},
                              NameCase{"img-star-2x", -1}, NameCase{"img-star--1", -1}, NameCase{"PnlPopup", -1}}) {
        root.SetName(c.Name);
        engine::RaycastResult hit;
        hit.Object = &root;
        EXPECT_EQ(SelectRatingStars::StarIndexOf({hit}), c.Index) << c.Name;
    }
    // A pointer over nothing yields no hits and so no star.
    EXPECT_EQ(SelectRatingStars::StarIndexOf({}), -1);
}

TEST_F(ReviewAppScreenTest, SubmitTakesAHighRatingToTheStoreAndThanksForALowerOne) {
    // The address is static and so shared between tests; those that submit set or clear it
    // themselves.
    ReviewAppScreen::StorePageUrl = "https://play.example/details?id=tilvaro";
    LoadMain();
    OpenPopup(true);
    // The shipped settings ask for 4.5 stars; below that the player's say ends here, thanked.
    Stars().ProcessStar(7);
    // Index 7 fills eight halves, a rating of 4.0, which is below the 4.5 needed for the store
    // page.
    Tap(Popup(), "BtnSubmitReview");
    driver.StepSeconds(0.4);
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Rated()) << "a rating given counts, so the prompt does not come back";
    EXPECT_FALSE(Popup().ActiveSelf());
    const UIToastMessage* toast = Base.Manager->FindGroup<UIToastMessage>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->GetGameObject().ActiveSelf());
    EXPECT_EQ(toast->_txtMessage.Get()->GetText(), ReviewAppScreen::ThanksText);

    // The first submit has set this key; deleting it lets the check below show that the store
    // route sets it as well.
    Prefs().DeleteKey(ReviewAppScreen::AppRatedKey);
    OpenPopup(true);
    Stars().ProcessStar(8);
    // Index 8 gives exactly 4.5, so the threshold itself already leads to the store.
    Tap(Popup(), "BtnSubmitReview");
    EXPECT_EQ(Opened, std::vector<std::string>{"https://play.example/details?id=tilvaro"});
    EXPECT_TRUE(Rated());
}

TEST_F(ReviewAppScreenTest, ASubmitThatOpensNoPageDoesNotCountAsRated) {
    ReviewAppScreen::StorePageUrl.clear();
    LoadMain();
    OpenPopup(true);
    // The stars start full, so this submit qualifies for the store, but the empty address leaves
    // no page to open and the rating is not recorded.
    Tap(Popup(), "BtnSubmitReview");
    EXPECT_TRUE(Opened.empty());
    EXPECT_FALSE(Rated());
}

// Needs no scene, since the page follows from the settings and the given address alone. Store 0
// uses the address passed in, 1 and 2 take theirs from the settings, and numbers outside that
// range give an empty page.
TEST(ReviewStorePageTest, EachStoreHasItsOwnReviewPage) {
    Corvend::AppSettings settings;
    settings.amazonReviewURL = "https://amazon.example/review";
    settings.samsungReviewURL = "https://samsung.example/review";
    const std::string play = "https://play.example/details";
    struct StoreCase {
        int Store;
        std::string Page;
    };
    for (const StoreCase& c : {StoreCase{0, play}, StoreCase{1, settings.amazonReviewURL},
                               StoreCase{2, settings.samsungReviewURL}, StoreCase{3, ""}, StoreCase{-1, ""}}) {
        settings.currentAndroidStore = c.Store;
        EXPECT_EQ(ReviewAppScreen::StorePage(settings, play), c.Page) << c.Store;
    }
}

} // namespace
} // namespace settings_tests
