/*
 * Sets up the world in which the booster popup and widget tests run. The constructor clears
 * process-wide state, installs recording hooks, loads a scene and keeps raw pointers to its
 * popups, which are valid only while that scene is loaded. A test usually adjusts the player
 * record, the design data or the prices, calls Open, and then reads widgets through the small
 * helpers or looks at the recorded events, purchases and path counts. The destructor unloads the
 * scene before it clears the shared state again.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "play/board/BoardHooks.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/boosterui/BoosterUIHooks.h"
#include "play/boosterui/UIButtonByBooster.h"
#include "play/boosterui/UIGetBooster.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/boosterui/UIItemCounter.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/popups/StandardPopups.h"
#include "shell/ui/UIManager.h"
#include "support/SandboxFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boosterui_tests {

// One analytics call as the hooks received it, kept by value so that it can be read after the
// popup has closed.
struct SentEvent {
    std::string Name;
    BoosterUIHooks::AnalyticsParameters Parameters;

    // The parameter's text; "<none>" for a missing value, "<absent>" without the key.
    std::string Text(const std::string& key) const {
        // The first entry with the key decides. A number comes back as text, so a level of 12
        // reads "12", and a value that is neither text nor a number counts as missing.
        for (const auto& [k, v] : Parameters) {
            if (k != key) continue;
            if (const auto* s = std::get_if<std::string>(&v)) return *s;
            if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
            return "<none>";
        }
        return "<absent>";
    }
};

// A purchase request waiting for its result. Nothing happens until the test calls Answer, so
// success, failure and a late reply can each be played out.
struct Purchase {
    std::string ShopItemId;
    std::string Place;
    std::optional<std::string> CouponId;
    std::function<void(bool)> Answer;
};

// A scene with the shared parts, the booster popups listed with its UIManager,
// the shipped design catalogue and a remote-configuration holder, a fresh
// player record in a folder of its own, and the shop-side hooks recorded: the
// store knows the prices in `prices`, purchases wait in `purchases` for the
// test to answer them.
class BoosterUiFixture : public testing_support::SandboxFixture {
protected:
    BoosterUiFixture() {
        // Clears leftovers from an earlier test in the same process, and has to come before the
        // hooks below because it resets them too.
        ResetShared();
        Corvend::InputManager::isTouchAvailable = true;
        BoosterUIHooks::GetProductMetadata = [this](const std::string& id) -> std::optional<sdk::StoreSdk::ProductMetadata> {
            // Recorded before the lookup, so products missing from `prices` are listed as well.
            askedPrices.push_back(id);
            auto found = prices.find(id);
            if (found == prices.end()) return std::nullopt;
            sdk::StoreSdk::ProductMetadata metadata;
            metadata.LocalizedPriceString = found->second;
            return metadata;
        };
        BoosterUIHooks::LogEvent = [this](const std::string& name, const BoosterUIHooks::AnalyticsParameters& p) {
            events.push_back({name, p});
        };
        // Stored in the same list as LogEvent calls, so a test can check the order of the two
        // kinds of report.
        BoosterUIHooks::OnTapBuyIap = [this](const std::string& name, int level) {
            events.push_back({"iap_tap", {{"iap_name", name}, {"level_id", level}}});
        };
        // The coupon may be null, and its id is copied because the pointer belongs to the caller.
        BoosterUIHooks::PurchaseItem = [this](const Design::ShopItem& item, const std::string& place,
                                              const Design::Coupon* coupon, std::function<void(bool)> done) {
            purchases.push_back({item.Id, place, coupon ? std::optional<std::string>(coupon->Id) : std::nullopt,
                                 std::move(done)});
        };

        // The templates and the scene builder are registered before LoadScene, which needs them.
        StandardPopups::RegisterTemplates(driver.Runtime.Templates());
        driver.Runtime.Scenes().Register(
            "Boosters",
            [this](engine::Scene& scene) {
                // Fills `parts`, whose manager and popup root the next line dereferences.
                parts = GameScenes::BuildSceneBase(scene, "Background3");
                BoosterPopupsBuilder::AddAll(*parts.Manager, *parts.Popups);
                config = &scene.CreateObject("GameConfig").AddComponent<GameConfigController>();
                design = &scene.CreateObject("Design").AddComponent<Design::DesignData>();
            },
            0);
        driver.Runtime.Scenes().LoadScene("Boosters");
        // One frame for the scene to come up before its parts are looked up.
        driver.Step();
        // Fits the canvas to the default input screen, so that pointer clicks and widget positions
        // share one size.
        parts.Canvas->GetComponent<engine::Canvas>()->FitScreen(engine::Input::DefaultScreenSize);
        manager = parts.Manager;
        popup = manager->FindGroup<UIGetBooster>();
        more = manager->FindGroup<UIGetMoreSkipAdTickets>();
        // The bundle button lives inside the get-booster popup, so it can be found only through
        // it.
        offer = popup ? popup->btnByBooster.Get() : nullptr;
    }
    ~BoosterUiFixture() override {
        // Unloading comes first so that components shut down while the hooks and the player record
        // still exist. The hooks capture this fixture, so they must be reset before its members
        // are destroyed.
        driver.Runtime.Scenes().UnloadAll();
        ResetShared();
    }

    // Run at both ends of a test, because all of this is static and would otherwise leak into the
    // next one.
    static void ResetShared() {
        BoosterUIHooks::Reset();
        BoardHooks::Reset();
        UIGetBooster::OfferRoll = nullptr;
        TilvaroUserData::ResetInstanceForTests();
        UserDataHelper::OnResourcesItemChanged.Clear();
        CrashBreadcrumbs::Reset();
    }

    static SecuredData& Owned() { return TilvaroUserData::Instance().SecuredData; }

    // Opens the get-booster popup for the booster with the bundle tried (roll 1) or not (roll 0).
    void Open(SkillButtonID id, float roll = 0) {
        // The roll is captured by value, so the override outlives this call; it stays in force
        // until the next Open or ResetShared. A test that wants real draws must not use Open.
        UIGetBooster::OfferRoll = [roll] { return roll; };
        auto data = std::make_shared<UIGetBooster::Data>();
        data->SkillID = id;
        data->OnUseTicket = [this] { ++ticketPaths; };
        data->OnWatchAds = [this] { ++adPaths; };
        manager->ShowUIGroupOverlay<UIGetBooster>(data);
        // Waits out the opening animation, so that clicks and checks meet the popup at rest.
        driver.StepSeconds(UIGetBooster::PopDuration);
    }

    // A missing widget gives a marker text, so the comparison fails with a readable message
    // instead of a crash.
    static std::string TextOf(const engine::Weak<engine::Text>& text) {
        const engine::Text* t = text.Get();
        return t ? t->GetText() : "<no text>";
    }
    // Looks at the whole hierarchy, so a visible part inside a hidden popup counts as not shown. A
    // null part does too.
    static bool Shown(const engine::Component* part) {
        return part != nullptr && part->GetGameObject().ActiveInHierarchy();
    }
    // Refers to the live catalogue entry, so tests can change it in place. The id must exist and
    // `design` must still be alive.
    Design::ShopItem& Item(const std::string& id) { return *design->GetShopItemById(id); }
    UIItemCounter& Counter(Design::ItemId id) {
        for (auto& c : popup->itemCounters)
            if (c.Get() && c.Get()->itemId == id) return *c.Get();
        // A reference cannot stand for "not found", so a missing counter ends the test with an
        // exception.
        throw std::runtime_error("no counter");
    }

    engine::LogCapture log;
    GameScenes::SceneParts parts;
    UIManager* manager = nullptr;
    GameConfigController* config = nullptr;
    Design::DesignData* design = nullptr;
    UIGetBooster* popup = nullptr;
    UIGetMoreSkipAdTickets* more = nullptr;
    UIButtonByBooster* offer = nullptr;

    // Just the hammer has a discount product here. Tests may clear the map to play a store that
    // knows nothing.
    std::map<std::string, std::string> prices{{"game.darvost.quellin.hammer_bundle", "$2.99"},
                                              {"game.darvost.quellin.hammer_bundle.discount40", "$1.79"},
                                              {"game.darvost.quellin.rotate_bundle", "$2.99"}};
    std::vector<std::string> askedPrices;
    std::vector<SentEvent> events;
    std::vector<Purchase> purchases;
    // Count how often the popup opened through Open took the ticket path or the ad path.
    int ticketPaths = 0;
    int adPaths = 0;
};

} // namespace boosterui_tests
