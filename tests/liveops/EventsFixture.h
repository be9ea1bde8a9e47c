/*
 * Sets up a home scene where messages of the offer template pass from the events manager through
 * its display queue to a test popup, and gives tests helpers to build messages, tap buttons and
 * read the outcome. The popup type is registered under the template key before the scene is
 * filled, and the manager is created last, so the closing step runs with the whole scene in place.
 * Ids of activated and deactivated events are collected through the manager's callbacks, for
 * comparison with its live list. The registration is static and outlives a test, so the destructor
 * puts the plain popup type back.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "liveops/DUIData.h"
#include "liveops/DynamicUIGroup.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaInAppMessageEventData.h"
#include "liveops/LiveOpsFixture.h"
#include "sdk/liveops/InAppMessage.h"
#include "shell/popups/StandardPopups.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/ui/UIManager.h"
#include "shop/ShopAdsFixture.h"
#include "shop/IAPManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liveops_tests {

// A popup of the offer template that opens at once, or, while `holdOpen` is
// false, stays loading until the test finishes or fails it.
class TestOffersPopup : public DynamicUIGroup {
public:
    // While true, Show finishes within the same call; while false, the popup stays between
    // BeginShow and FinishShow until a test calls FinishLoading or FailLoading.
    bool loadAtOnce = true;
    // Counts only the shows that BeginShow accepted; a refused one leaves it unchanged.
    int shows = 0;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override {
        if (!BeginShow(data)) return;
        ++shows;
        if (loadAtOnce) FinishShow(onCompleted);
    }
    // Show does not keep its callback, so a load finished here completes without one.
    void FinishLoading() { FinishShow(nullptr); }
    void FailLoading() { FailShow("the picture did not download"); }
};

// The events manager in the home scene with the standard popups, an offer
// popup, the store and the rewarded waterfall, on the fake LiveOps SDK.
class EventsFixture : public shop_tests::AdsFixture {
protected:
    EventsFixture() {
        LiveOpsFixture::ResetLiveOps();
        std::filesystem::create_directories(folder);
        DynamicUIGroup::RegisterPopup("OffersPopup", typeid(TestOffersPopup));
        engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& managerObject = canvas.CreateChild("UIManager");
        // The object stays inactive until the group list is filled, so that the UIManager already
        // knows the offer popup when it becomes active.
        managerObject.SetActive(false);
        ui = &managerObject.AddComponent<UIManager>();
        StandardPopups::RegisterTemplates(driver.Runtime.Templates());
        StandardPopups::AddAll(*ui, canvas);
        engine::GameObject& popupObject = canvas.CreateChild("OffersPopup");
        popupObject.SetActive(false);
        popup = &popupObject.AddComponent<TestOffersPopup>();
        ui->uiGroups.emplace_back(popup);
        managerObject.SetActive(true);
        manager = &Create("InGameEventsManager").AddComponent<InGameEvents::InGameEventsManager>();
        // Ids are stored instead of events, so the record does not keep a removed event alive.
        manager->OnEventActivated.Add([this](const auto& event) { activated.push_back(event->Id()); });
        manager->OnEventDeactivated.Add([this](const auto& event) { deactivated.push_back(event->Id()); });
        driver.Step();
    }
    ~EventsFixture() override {
        DynamicUIGroup::RegisterPopup("OffersPopup", typeid(DynamicUIGroup));
        // The constructor does not install the seams; a test that needs them does, and this undoes
        // it even when that test fails halfway.
        LiveOpsSeams::Uninstall();
        LiveOpsFixture::ResetLiveOps();
    }

    // A message of the offer template with one button per action given, each
    // granting `reward` coins, and an eligibility limit of `limit` (none when negative).
    static sdk::InAppMessagePtr Offer(const std::string& uuid, int order = 0, int limit = 1,
                                      const std::string& action = "CollectResource", int64_t reward = 50) {
        auto message = std::make_shared<sdk::InAppMessage>();
        message->Uuid = uuid;
        // The message id follows from the uuid: "one" gives "msg-one", the form an ignore list
        // must use.
        message->MessageId = "msg-" + uuid;
        message->Name = "Offer " + uuid;
        message->Order = order;
        sdk::InAppCustomTemplateData data;
        data.TemplateKey = "OffersPopup";
        sdk::InAppCustomButton button;
        button.Id = "cta_btn";
        button.Label = "GET";
        button.Click = sdk::InAppClickConfig{KindOf(action), action == "DeepLink" ? "shop" : ""};
        if (action == "Billing") button.Packages = sdk::InAppPackages{"event.pack", "", "", ""};
        button.Resources.push_back({"Coin", reward, ""});
        data.Buttons.push_back(button);
        message->CustomTemplate = data;
        // Both numbers start equal, so all uses are left. A negative limit leaves Capping unset,
        // which is not the same as a limit of zero.
        if (limit >= 0) message->Capping = sdk::InAppMessageCapping{sdk::InAppEligibilityLimit{limit, limit}};
        return message;
    }

    static sdk::InAppClickConfig::Kind KindOf(const std::string& action) {
        using K = sdk::InAppClickConfig::Kind;
        if (action == "CollectResource") return K::CollectResource;
        if (action == "ShowAd") return K::ShowAd;
        if (action == "Billing") return K::Billing;
        if (action == "Close") return K::Close;
        if (action == "DeepLink") return K::DeepLink;
        return K::Unknown;
    }

    // Creates the store manager once and steps a frame so it can start; later calls return the
    // same one. Tests about product registration call it before they create the offer.
    IAPManager& StartStoreManager() {
        if (storeManager == nullptr) {
            storeManager = &Create("Store").AddComponent<IAPManager>();
            driver.Step();
        }
        return *storeManager;
    }

    InGameEvents::InGameEventsManager::EventPtr Event(const std::string& uuid) const { return manager->FindEvent(uuid); }
    // Taps the button the popup data bound to the element id.
    void Tap(const std::string& uuid, const std::string& elementId = "cta_btn") {
        // Goes through the bound callback and not a widget, so the popup need not be open. A
        // failed ASSERT leaves only this helper; the calling test runs on.
        auto event = Event(uuid);
        ASSERT_TRUE(event) << uuid;
        auto data = std::dynamic_pointer_cast<DUIData>(event->EventVisualData->DUIData);
        ASSERT_TRUE(data);
        auto it = data->ButtonClickCallbacks.find(elementId);
        ASSERT_NE(it, data->ButtonClickCallbacks.end()) << elementId;
        it->second(elementId);
    }
    std::string Notice() const {
        auto* notice = ui->FindGroup<UINotifyPopup>();
        return notice != nullptr && notice->IsOpen() && notice->uiData ? notice->uiData->Text : std::string();
    }
    bool LoadingOpen() const { return ui->FindGroup<UILoading>()->IsOpen(); }
    int32_t Coins() const { return Record().SecuredData.Coin; }

    // These pointers do not own their components. The popups go away with the home scene, so a
    // test that loads another scene must stop using ui and popup.
    UIManager* ui = nullptr;
    IAPManager* storeManager = nullptr;
    TestOffersPopup* popup = nullptr;
    InGameEvents::InGameEventsManager* manager = nullptr;
    std::vector<std::string> activated;
    std::vector<std::string> deactivated;
};

} // namespace liveops_tests
