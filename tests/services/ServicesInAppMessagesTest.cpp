/*
 * Follows in-app messages from the plug-in's JSON to the screen: a delivered message is parsed,
 * handed to the callbacks and, if it is an image-only campaign, stored under its name for the
 * popup and the home panel. The fixture installs a fake plug-in and creates one manager on demand.
 * That first Manager() call also loads the campaign store, so a test that needs stored campaigns
 * must write the file before it. Fades and expiry are tested by moving the driver's clock, while
 * file work is waited for in real time.
 */
#include "services/SeamsTestFixture.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "engine/services/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/time/DeviceClock.h"
#include "sdk/messaging/FakeInAppMessaging.h"
#include "services/fiam/FIAMCampaignStore.h"
#include "services/fiam/FIAMDataUtils.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/FIAMMenuButton.h"
#include "services/fiam/FIAMPopup.h"
#include "services/fiam/FIAMPopupUI.h"
#include "services/fiam/PnlFIAMHomescreenButtons.h"
#include "services/fiam/SkarnLib/Utils.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Darvost::SkarnLib::Runtime::Common::Utils;
using seams_tests::SeamsFixture;

// A handler that notes each press.
struct NotingHandler : IFIAMPopupHandler {
    void Process(const std::optional<PopupButton>& button, const std::optional<Metadata>& metadata) override {
        Buttons.push_back(button);
        Campaigns.push_back(metadata ? metadata->CampaignName : "<none>");
    }
    std::vector<std::optional<PopupButton>> Buttons;
    std::vector<std::string> Campaigns;
};

// The message manager on the fake plug-in, over a data folder of its own.
class ServicesInAppMessagesTest : public SeamsFixture {
protected:
    // The plug-in has to be installed before Manager() runs, because the manager initializes it
    // from there. The popup's state is static and would carry over from one test to the next, so
    // it is reset here and again in the destructor.
    ServicesInAppMessagesTest() {
        sdk::SdkRegistry::Install(plugin);
        FIAMPopup::ResetForTests();
        engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Immediate);
    }
    ~ServicesInAppMessagesTest() override { FIAMPopup::ResetForTests(); }

    // The first call creates and initializes the manager and waits for its store; later calls
    // return the same one. Callers can therefore use it as a plain accessor, but a store file
    // written after the first call comes too late for the load.
    FIAMManager& Manager() {
        if (manager == nullptr) {
            manager = &Create("FIAMManager").AddComponent<FIAMManager>();
            manager->Initialize();
            Await([this] { return manager->IsStoreLoaded(); });
        }
        return *manager;
    }
    // Waits for work off the frame (the store, the media folder) without moving the clock;
    // with `frames`, steps a frame each time, for routines that resume on the next frame.
    bool Await(const std::function<bool()>& done, bool frames = false) {
        // The limit uses the real clock, since the game clock may stand still here while other
        // threads work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            if (frames) driver.Step();
            else engine::MainThread::Drain();
            std::this_thread::yield();
        }
        // The condition is asked once more after the loop, so work that finished just as the time
        // ran out still counts, and a timeout shows as false.
        return done();
    }
    static std::string Message(const nlohmann::json& members) { return members.dump(); }
    // The smallest image-only message: it has no buttons, duration or other custom data, and tests
    // add the members they need.
    static nlohmann::json Campaign(const std::string& name) {
        return {{"Type", "ImageOnly"}, {"CustomData__CampaignName", name}};
    }
    void WriteStore(const std::vector<ImageOnlyPopupData>& campaigns) {
        // An ASSERT needs a function that returns void, and a failure leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / FIAMManager::STORAGE_PATH, FIAMCampaignStore::Write(campaigns)));
    }
    // Builds a campaign as the store would hold it, with its age given in hours. Stored("Old", 24,
    // 25) was received 25 hours (90000 seconds) ago and lasts 24, so it ran out an hour ago. An
    // empty duration or age leaves that field unset, which the rules treat differently from zero.
    static ImageOnlyPopupData Stored(const std::string& name, std::optional<double> hours, std::optional<double> hoursAgo,
                                     const std::string& custom = "") {
        ImageOnlyPopupData data;
        data.OkButton = PopupButton{};
        data.Metadata.CampaignName = name;
        data.Metadata.CampaignDurationInHours = hours;
        if (hoursAgo) data.Metadata.ReceivedAtUtc = DeviceClock::UtcNow().AddSeconds(-*hoursAgo * 3600.0);
        // An empty text leaves the parameters unset. A test that needs them present but empty has
        // to assign them itself.
        if (!custom.empty()) data.Metadata.CustomParams = custom;
        return data;
    }
    std::vector<std::string> Names(const std::vector<ImageOnlyPopupData>& campaigns) {
        std::vector<std::string> out;
        for (const auto& c : campaigns) out.push_back(c.Metadata.CampaignName);
        return out;
    }

    std::shared_ptr<sdk::FakeInAppMessaging> plugin = std::make_shared<sdk::FakeInAppMessaging>();
    FIAMManager* manager = nullptr;
};

TEST_F(ServicesInAppMessagesTest, CampaignNamesBecomeEventNamesAndFileNames) {
    // A run of capitals is split before the last one when a word follows, so "VIPOffer" becomes
    // "vip_offer". Each inner space turns into its own underscore, which is why "a  b" keeps two,
    // while the closing "!" leaves nothing behind. A blank name gives an empty result.
    const std::vector<std::pair<std::string, std::string>> events = {
        {"SummerSale_2024", "summer_sale_2024"}, {"VIPOffer", "vip_offer"}, {"Halloween Offer!", "halloween_offer"},
        {"ABCWord", "abc_word"},  {"   ", ""}, {"a  b", "a__b"}, {"", ""}};
    for (const auto& [name, event] : events) EXPECT_EQ(Utils::NormalizeTrackingEventName(name), event) << name;

    // Unwanted characters are replaced one for one, not merged: the six characters of "../../"
    // become six underscores. No separator or leading dot survives, so the name cannot point to
    // another folder or make a hidden file. Spaces inside a name stay.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Summer/Sale", "Summer_Sale"}, {"../../etc/passwd", "______etc_passwd"}, {".hidden", "_hidden"},
        {"a\\b:c*d?e", "a_b_c_d_e"},    {"plain name", "plain name"}};
    for (const auto& [name, file] : files) EXPECT_EQ(FIAMManager::MakeSafeFileName(name), file) << name;
    // An empty name gets a new 32-character one on each call, so two unnamed campaigns do not
    // share a file.
    const std::string first = FIAMManager::MakeSafeFileName("");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(FIAMManager::MakeSafeFileName(""), first);
    EXPECT_EQ(FIAMManager::MakeSafeFileName(std::string(500, 'x')).size(), FIAMManager::MaxSafeNameLength);

    // Only files of the media folder count as cached pictures.
    const auto media = FIAMManager::MediaFolder();
    // A full path inside the folder and a bare file name lead to the same file.
    EXPECT_EQ(FIAMManager::MediaFile((media / "a_image.png").string()), media / "a_image.png");
    EXPECT_EQ(FIAMManager::MediaFile("a_image.png"), media / "a_image.png");
    // A relative path with a folder in it is refused as well, even one that does not climb out.
    for (const char* outside : {"/etc/passwd", "../prefs.json", "https://cdn.example.org/a.png", "sub/a.png"})
        EXPECT_FALSE(FIAMManager::MediaFile(outside).has_value()) << outside;
}

TEST_F(ServicesInAppMessagesTest, ActionTextsNameTheirActionExactlyAndKeepTheRestAsTheParameter) {
    struct Case {
        std::optional<std::string> Raw;
        std::optional<PopupButton> Button;
    };
    const std::vector<Case> cases = {
        {"OpenURL:https://example.org:8443/a?b=c", PopupButton{"L", PopupButtonActionType::OpenURL, "https://example.org:8443/a?b=c"}},
        {"openurl:https://example.org", std::nullopt},
        {"Purchase", PopupButton{"L", PopupButtonActionType::Purchase, std::nullopt}},
        {"Purchase:", PopupButton{"L", PopupButtonActionType::Purchase, ""}},
        {"Teleport:x", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FIAMManager::ParseButton("L", c.Raw), c.Button) << c.Raw.value_or("<missing>");
}

TEST_F(ServicesInAppMessagesTest, MessagesReachTheCallbacksInOrderAndBadOnesAreDroppedWithTheirReason) {
    // All callbacks write to one list, so the order between them can be checked too.
    std::vector<std::string> seen;
    Manager().RegisterInAppMessageCallback(
        [&seen](std::optional<ModalPopupData> modal) { seen.push_back("modal:" + modal->Title); },
        [&seen](ImageOnlyPopupData campaign) { seen.push_back("image:" + campaign.Metadata.CampaignName); });
    // The second image-only callback is kept by its id, so that it alone can be removed between
    // two deliveries.
    const FIAMManager::CallbackId twice =
        Manager().RegisterImageOnlyMessageReceiveCallback([&seen](ImageOnlyPopupData) { seen.push_back("again"); });

    ASSERT_TRUE(plugin->Deliver(Message({{"Type", "Modal"}, {"Title", "News"}})));
    plugin->Deliver("{not json");
    plugin->Deliver(Message({{"Type", "ImageOnly"}, {"CustomData__CampaignName", 7}}));
    plugin->Deliver(Message({{"Title", "No type"}}));
    plugin->Deliver(Message({{"Type", "Banner"}}));
    plugin->Deliver(Message(Campaign("Summer")));
    Manager().UnregisterImageOnlyMessageReceiveCallback(twice);
    plugin->Deliver(Message(Campaign("Winter")));

    // Summer arrives while both image-only callbacks are registered and appears twice; Winter
    // comes after the removal and appears once. The four bad messages in between leave no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"modal:News", "image:Summer", "again", "image:Winter"}));
    EXPECT_EQ(log.Count("SkarnLib::FIAMManager -> Missing message type"), 1u);
    EXPECT_EQ(log.Count("[FIAMManager] OnMessageReceived: the message is dropped: the member \"CustomData__CampaignName\" is not a string"), 1u);
    // The shorter text also matches the line counted just above, so exactly one other message was
    // dropped with a reason. The message without a type has its own line and is not counted here.
    EXPECT_EQ(log.Count("[FIAMManager] OnMessageReceived: the message is dropped:"), 2u);
    // Only messages that were parsed reach the store; a dropped one leaves no half-filled
    // campaign.
    EXPECT_EQ(Names(Manager().LoadCampaigns()), (std::vector<std::string>{"Summer", "Winter"}));
}

TEST_F(ServicesInAppMessagesTest, AnImageOnlyCampaignIsParsedAndStoredOncePerNameInTheStoreFormat) {
    std::optional<ImageOnlyPopupData> handed;
    Manager().RegisterImageOnlyMessageReceiveCallback([&handed](ImageOnlyPopupData c) { handed = c; });
    nlohmann::json message = Campaign("Summer");
    // The duration arrives as text and is read as a number: "24" becomes 24.0 below.
    message["CustomData__CampaignDurationInHours"] = "24";
    message["CustomData__Rewards"] = "Coin:100";
    message["CustomData__CloseAction"] = "Dismiss";
    plugin->Deliver(Message(message));
    ASSERT_TRUE(handed);
    // Without an Ok action the campaign still gets a default Ok button. The Close button has its
    // label filled in, and "Dismiss" without a colon leaves its parameter unset.
    EXPECT_EQ(handed->OkButton, PopupButton{});
    EXPECT_EQ(handed->CloseButton, (PopupButton{"Close", PopupButtonActionType::Dismiss, std::nullopt}));
    EXPECT_EQ(handed->Metadata.CampaignDurationInHours, 24.0);

    // The minute makes the second delivery's time differ from the first, so the check on
    // ReceivedAtUtc below proves that the time was renewed.
    driver.Clock.AdvanceSeconds(60);
    // A duration that cannot be read does not cost the campaign its place: it is stored with no
    // duration, and the earlier 24 hours are not kept.
    message["CustomData__CampaignDurationInHours"] = "soon";
    plugin->Deliver(Message(Campaign("Autumn")));
    plugin->Deliver(Message(message));
    const std::vector<ImageOnlyPopupData> stored = Manager().LoadCampaigns();
    // The repeated name replaces the older entry and moves to the end, so Summer now follows
    // Autumn although it was delivered first.
    ASSERT_EQ(Names(stored), (std::vector<std::string>{"Autumn", "Summer"}));
    EXPECT_FALSE(stored[1].Metadata.CampaignDurationInHours.has_value());
    EXPECT_EQ(stored[1].Metadata.ReceivedAtUtc, DeviceClock::UtcNow());

    const std::string file = engine::FileSystem::ReadAll(folder / FIAMManager::STORAGE_PATH).value();
    // The manager's file must match the store's own writer exactly, layout included.
    EXPECT_EQ(file, FIAMCampaignStore::Write(stored));
    // Comparing positions checks the order of the members in the text, which parsing the file
    // would hide.
    EXPECT_LT(file.find("\"OkButton\""), file.find("\"CloseButton\""));
    EXPECT_LT(file.find("\"CustomParams\""), file.find("\"CampaignDurationInHours\""));
    EXPECT_NE(file.find("\"ReceivedAtUtc\": \"" + FIAMCampaignStore::FormatUtc(DeviceClock::UtcNow()) + "\""),
              std::string::npos);
    EXPECT_TRUE(FIAMCampaignStore::FormatUtc(DeviceClock::UtcNow()).ends_with("Z"));
}

TEST_F(ServicesInAppMessagesTest, ExpiredCampaignsLeaveTheStoreWithTheirPicturesAndOthersStay) {
    std::filesystem::create_directories(FIAMManager::MediaFolder());
    // Received 25 hours ago with a duration of 24, so it has expired; Recent, at 23 of 24 hours,
    // has not.
    ImageOnlyPopupData old = Stored("Old", 24, 25);
    old.Metadata.ImageUrl = (FIAMManager::MediaFolder() / "Old_image.png").string();
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(old.Metadata.ImageUrl, "png"));
    // A picture path outside the media folder is never deleted.
    ImageOnlyPopupData outside = Stored("Outside", 1, 5);
    outside.Metadata.ImageUrl = (folder / "keep.png").string();
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(outside.Metadata.ImageUrl, "png"));
    // Forever has neither a duration nor a start and stays. NoStart has a duration but no time to
    // count from, and is treated as expired.
    WriteStore({old, Stored("Recent", 24, 23), Stored("Forever", std::nullopt, std::nullopt),
                Stored("NoStart", 2, std::nullopt), outside});

    EXPECT_EQ(Names(Manager().LoadCampaigns()), (std::vector<std::string>{"Recent", "Forever"}));
    // The picture is deleted off the frame, after the campaign has already left the list, so the
    // test has to wait for it.
    EXPECT_TRUE(Await([&] { return !std::filesystem::exists(old.Metadata.ImageUrl); }));
    EXPECT_TRUE(std::filesystem::exists(folder / "keep.png"));
    // The file is read back to show that the expired entry is gone from disk and not just from the
    // list in memory.
    const std::string file = engine::FileSystem::ReadAll(folder / FIAMManager::STORAGE_PATH).value();
    EXPECT_EQ(file.find("\"Old\""), std::string::npos);
}

TEST_F(ServicesInAppMessagesTest, ADamagedStoreIsSetAsideAndTheManagerStartsEmpty) {
    // The JSON breaks off inside a value, as after an interrupted write, and it must be on disk
    // before Manager() loads it.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / FIAMManager::STORAGE_PATH, "{\"Campaigns\": [tru"));
    EXPECT_TRUE(Manager().LoadCampaigns().empty());
    // The damaged file is kept beside the store under a numbered suffix, so its content is not
    // lost when a new store is written.
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(FIAMManager::STORAGE_PATH) + ".damaged-1")));
    // A store that cannot be read must not stop the messages themselves: the plug-in is still
    // initialized.
    EXPECT_EQ(plugin->Calls.Count("initialize"), 1u);
    // Entries that are not campaigns are left out, the rest kept.
    const nlohmann::json root = nlohmann::json::parse(
        R"({"Campaigns": [7, {"Metadata": {"CampaignName": "Ok"}}, {"Metadata": {"CampaignName": "Bad", "ReceivedAtUtc": "yesterday"}},
            {"OkButton": {"ActionType": 99}, "Metadata": {}}, {"Metadata": {"CampaignName": "Long", "CampaignDurationInHours": 1e300}}]})");
    // Of the five entries, four are left out: the bare 7, the one with "yesterday" as its time,
    // the one with action type 99 and the one lasting 1e300 hours. One bad entry does not spoil
    // its neighbours.
    size_t dropped = 0;
    EXPECT_EQ(Names(FIAMCampaignStore::Read(root, &dropped)), std::vector<std::string>{"Ok"});
    EXPECT_EQ(dropped, 4u);
}

TEST_F(ServicesInAppMessagesTest, CampaignRulesReadTheirParametersLimitsAndTime) {
    struct Case {
        std::optional<std::string> Custom;
        int Limit;
        int Represent;
    };
    // Parameters are name:value pairs separated by semicolons. A purchase limit below 1, missing
    // or malformed falls back to 1, and "2:3" counts as malformed because of its second colon. For
    // the levels, -1 stands for missing or unreadable, while 0 is a valid value and is kept.
    const std::vector<Case> cases = {
        {"PurchaseLimit:0", 1, -1},  {"PurchaseLimit:-2", 1, -1},
        {"", 1, -1},                 {std::nullopt, 1, -1},
        {"PurchaseLimit:3", 3, -1},  {"RepresentAfterXLevels:0", 1, 0},
        {"RepresentAfterXLevels:x", 1, -1}, {"PurchaseLimit:2;RepresentAfterXLevels:3", 2, 3},
        {"PurchaseLimit:2:3", 1, -1},
    };
    for (const Case& c : cases) {
        ImageOnlyPopupData data = Stored("C", std::nullopt, std::nullopt);
        data.OkButton = PopupButton{"", PopupButtonActionType::Purchase, "prod_a;x"};
        // Assigned directly, because Stored would turn the empty text into a missing one.
        data.Metadata.CustomParams = c.Custom;
        EXPECT_EQ(FIAMDataUtils::GetPurchaseLimit(data), c.Limit) << c.Custom.value_or("<missing>");
        EXPECT_EQ(FIAMDataUtils::GetLevelsRepresent(data), c.Represent) << c.Custom.value_or("<missing>");
    }

    ImageOnlyPopupData purchase = Stored("C", std::nullopt, std::nullopt, "PurchaseLimit:3");
    purchase.OkButton = PopupButton{"", PopupButtonActionType::Purchase, "prod_a;x"};
    // The counter's key joins the campaign name and the product, taking only the part of the
    // parameter before the semicolon: "prod_a;x" gives "C_prod_a_PurchasedTimes". Two campaigns
    // that sell the same product are therefore counted apart.
    EXPECT_EQ(FIAMDataUtils::GetTrackPurchasedId(purchase), "C_prod_a_PurchasedTimes");
    // Two purchases of three leave the campaign available; the third, added below, reaches the
    // limit and closes it.
    Record().TrackingData.AddOthersIapBoughtTimes("C_prod_a_PurchasedTimes", 2);
    EXPECT_TRUE(FIAMDataUtils::IsAvailable(purchase));
    Record().TrackingData.AddOthersIapBoughtTimes("C_prod_a_PurchasedTimes", 1);
    EXPECT_FALSE(FIAMDataUtils::IsAvailable(purchase));

    // The same limit text has no effect on a link: the limit is 0, and the key has no product
    // part.
    ImageOnlyPopupData link = Stored("L", std::nullopt, std::nullopt, "PurchaseLimit:3");
    link.OkButton = PopupButton{"", PopupButtonActionType::OpenURL, "https://example.org"};
    EXPECT_EQ(FIAMDataUtils::GetPurchaseLimit(link), 0);
    EXPECT_EQ(FIAMDataUtils::GetTrackPurchasedId(link), "L_PurchasedTimes");

    // 1.0 / 3600 of an hour is one second, so these two cases lie one second to either side of the
    // two-hour end.
    EXPECT_FALSE(FIAMDataUtils::IsAvailable(Stored("T", 2, 2 + 1.0 / 3600)));
    EXPECT_TRUE(FIAMDataUtils::IsAvailable(Stored("T", 2, 2 - 1.0 / 3600)));
    EXPECT_FALSE(FIAMDataUtils::IsAvailable(Stored("T", 2, std::nullopt)));
    EXPECT_TRUE(FIAMDataUtils::IsAvailable(Stored("T", std::nullopt, std::nullopt)));
}

TEST_F(ServicesInAppMessagesTest, TheImageOnlyPopupFadesTellsThePluginAndTheHandlerOnceAndSendsItsEvents) {
    Create("Firebase").AddComponent<FirebaseManager>();
    // Set by hand, so that events go out without running the Firebase startup.
    FirebaseManager::IsFirebaseReady = true;
    Manager();
    auto handler = std::make_shared<NotingHandler>();
    FIAMPopup::RegisterHandler(handler);
    nlohmann::json message = Campaign("SummerSale");
    message["CustomData__OkAction"] = "Purchase:prod_a";
    plugin->Deliver(Message(message));
    // The popup is already open here: delivering the message showed it without a call to Show.
    FIAMPopupUI* view = FIAMPopup::View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(FIAMPopup::IsDisplaying());
    // While the popup fades in it takes no input; it does once the fade is over.
    EXPECT_FALSE(view->_modalPopupCanvasGroup->Interactable);
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(view->_modalPopupCanvasGroup->Alpha, 1);
    EXPECT_TRUE(view->_modalPopupCanvasGroup->Interactable);

    // Three presses arrive, but only the first may count. The others fall into the fade-out, and
    // letting them through would report the click twice or add a close to it.
    view->_imageOnlyPopupOkButton->OnClick.Invoke();
    view->_imageOnlyPopupOkButton->OnClick.Invoke();
    view->_imageOnlyPopupCloseButton->OnClick.Invoke();
    driver.StepSeconds(0.15);
    // Half the alpha is gone after 0.15 seconds, so the fade-out lasts about 0.3 seconds; the
    // tolerance leaves room for the length of a frame. The popup counts as displaying until the
    // fade ends.
    EXPECT_NEAR(view->_modalPopupCanvasGroup->Alpha, 0.5f, 0.06f);
    EXPECT_TRUE(FIAMPopup::IsDisplaying());
    driver.StepSeconds(0.2);
    EXPECT_FALSE(FIAMPopup::IsDisplaying());
    EXPECT_FALSE(view->HitTesterEnabled());

    // The exact list also proves that the late press on Close never reached the plug-in.
    EXPECT_EQ(plugin->Calls.Names(), (std::vector<std::string>{"initialize", "onOk"}));
    ASSERT_EQ(handler->Buttons.size(), 1u);
    EXPECT_EQ(handler->Buttons[0]->ActionType, PopupButtonActionType::Purchase);
    EXPECT_EQ(handler->Campaigns, std::vector<std::string>{"SummerSale"});
    // The events begin with the normalized campaign name, so "SummerSale" becomes "summer_sale".
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"summer_sale_impression", "summer_sale_click"}));

    // Without a Close action the Close button still shows; the handler gets no button.
    FIAMPopup::Show(Manager().LoadCampaigns().front());
    // Invoke calls the listeners directly, so the press counts although the popup has only just
    // been shown.
    view->_imageOnlyPopupCloseButton->OnClick.Invoke();
    EXPECT_EQ(plugin->Calls.Names().back(), "onClose");
    EXPECT_FALSE(handler->Buttons.back().has_value());
    EXPECT_EQ(FirebaseEvents().back(), "summer_sale_close");
}

TEST_F(ServicesInAppMessagesTest, TheModalPopupCutsLongBodiesAndShowsCloseOnlyWhenAsked) {
    Manager();
    // A null handler is accepted: the popup must still open, report to the plug-in and close
    // without one.
    FIAMPopup::RegisterHandler(nullptr);
    // Exactly 200 characters is the longest body shown unchanged. The 250-character body further
    // down is cut to 200 and gets three dots, which makes 203.
    const std::string exact(200, 'b');
    plugin->Deliver(Message({{"Type", "Modal"}, {"Title", "T"}, {"Body", exact}, {"CustomData__OkAction", "Dismiss"}}));
    FIAMPopupUI* view = FIAMPopup::View();
    EXPECT_EQ(view->_modalPopupBodyText->GetText(), exact);
    EXPECT_FALSE(view->_modalPopupCloseButtonImage->GetGameObject().ActiveSelf());

    // A new message replaces the open one at once.
    plugin->Deliver(Message({{"Type", "Modal"}, {"Body", std::string(250, 'x')}, {"CustomData__CloseAction", "Dismiss"}}));
    EXPECT_EQ(view->_modalPopupBodyText->GetText(), std::string(200, 'x') + "...");
    EXPECT_TRUE(view->_modalPopupCloseButtonImage->GetGameObject().ActiveSelf());
    // The message brings no label for the Ok button, so its text is empty, but the button still
    // works below.
    EXPECT_EQ(view->_modalPopupOkButtonText->GetText(), "");
    // The replacement starts its fade from zero again instead of taking over the alpha of the
    // popup before it.
    EXPECT_FLOAT_EQ(view->_modalPopupCanvasGroup->Alpha, 0);
    // The button is a component on the same object as its image, so it is reached through the
    // image.
    engine::Button* ok = view->_modalPopupOkButtonImage->GetGameObject().GetComponent<engine::Button>();
    ok->OnClick.Invoke();
    driver.StepSeconds(0.4);
    EXPECT_FALSE(FIAMPopup::IsDisplaying());
    EXPECT_EQ(plugin->Calls.Count("onOk"), 1u);
}

TEST_F(ServicesInAppMessagesTest, ACachedPictureIsShownFromItsFileWithoutTheNetwork) {
    engine::PixelBuffer picture;
    picture.Width = 4;
    picture.Height = 2;
    // Four by two pixels at four bytes each make 32 bytes.
    picture.Rgba.assign(32, 200);
    const std::vector<uint8_t> png = engine::PngCodec::Encode(picture).value();
    std::filesystem::create_directories(FIAMManager::MediaFolder());
    ImageOnlyPopupData campaign = Stored("Cached", std::nullopt, std::nullopt);
    // The picture has to lie in the media folder, since no file elsewhere counts as cached, and it
    // has to be there before the popup asks for it.
    campaign.Metadata.ImageUrl = (FIAMManager::MediaFolder() / "Cached_image.png").string();
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(campaign.Metadata.ImageUrl, std::string(png.begin(), png.end())));
    Manager();
    FIAMPopup::Show(campaign);
    engine::RawImage* image = FIAMPopup::View()->_imageOnlyPopupRawImage.Get();
    // Frames are stepped while waiting, because the routine that sets the texture resumes on a
    // frame.
    ASSERT_TRUE(Await([image] { return image->Texture() != nullptr; }, true));
    EXPECT_EQ(image->Texture()->Width, 4);
    // A log without any downloader line is the sign that the picture came from the file.
    EXPECT_EQ(log.Count("[TextureDownloader]"), 0u);
}

TEST_F(ServicesInAppMessagesTest, TheHomePanelShowsOneButtonPerAvailableCampaignAndCountsDown) {
    ImageOnlyPopupData bought = Stored("Bought", std::nullopt, std::nullopt);
    bought.OkButton = PopupButton{"", PopupButtonActionType::Purchase, "prod_b"};
    // With no limit given, one purchase is allowed, so this single recorded one makes the campaign
    // unavailable.
    Record().TrackingData.AddOthersIapBoughtTimes("Bought_prod_b_PurchasedTimes", 1);
    // Three campaigns are stored, but Expired ran out an hour ago and Bought is used up, so
    // HalfHour alone gets a button.
    WriteStore({Stored("Expired", 1, 2), bought, Stored("HalfHour", 1, 0.5)});
    Manager();
    engine::GameObject& root = Create("Panel");
    PnlFIAMHomescreenButtons& panel = root.AddComponent<PnlFIAMHomescreenButtons>();
    driver.Step(2);
    ASSERT_EQ(panel.Buttons().size(), 1u);
    FIAMMenuButton* button = panel.Buttons()[0].Get();
    EXPECT_EQ(button->DataId(), "HalfHour");
    // Thirty minutes less the frames just stepped, with the part of a second cut off rather than
    // rounded up.
    EXPECT_EQ(button->_txtTime->GetText(), "00:29:59");

    // Another message for the same name adds no second button.
    plugin->Deliver(Message(Campaign("HalfHour")));
    // Fresh is a new name and gets a button of its own, without a duration.
    plugin->Deliver(Message(Campaign("Fresh")));
    EXPECT_EQ(panel.Buttons().size(), 2u);

    // One second past the half hour. The repeated HalfHour message had no duration, yet the first
    // button still runs out, so it keeps counting with the data it was made from.
    driver.StepSeconds(30 * 60 + 1);
    // An expired button is switched off but stays in the list, so Fresh is still at index 1.
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel.Buttons()[1]->GetGameObject().ActiveSelf());
    // Hours are not folded into days and may grow past two digits.
    EXPECT_EQ(FIAMMenuButton::FormatRemaining(TimeSpan::FromSeconds(100 * 3600)), "100:00:00");
    EXPECT_EQ(FIAMMenuButton::FormatRemaining(TimeSpan::FromSeconds(3599)), "00:59:59");
}

} // namespace
