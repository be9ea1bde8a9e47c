/*
 * Puts the shop and subscription screens into a working scene so that tests can open them, tap
 * them and read what they show. The constructor builds the services first, then the screens, then
 * the store with its prices, and ends with one driver step. Tests open a screen through the UI
 * manager, find offers by product id and read texts through weak references. Taps go through a
 * simulated pointer at the canvas's screen size.
 */
#pragma once

#include "shop/ShopStoreFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "sdk/core/SdkSettings.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/ui/UIManager.h"
#include "shop/ui/ShopScreensBuilder.h"
#include "shop/ui/UIShop.h"
#include "shop/ui/UIShopItem.h"
#include "shop/ui/UISubscription.h"
#include "support/PointerDriver.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace shop_tests {

// The shop screens in a scene with the standard popups, over the shipped
// design data, sold by the recording store at the build's prices. The
// purchase flows' feedback is recorded (see StoreFixture).
class ShopScreensFixture : public StoreFixture {
protected:
    ShopScreensFixture() {
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
        design = &Create("Design").AddComponent<Design::DesignData>();
        // The player's language, as the game adopts it when it starts.
        Prefs().SetString(Corvend::LocalizationManager::CurrentLangKey, "EN");
        Create("Localization").AddComponent<Corvend::LocalizationManager>();
        // Localization finishes only after its delay, so the extra 0.05 s carries the clock past
        // it before any screen is built.
        driver.StepSeconds(Corvend::LocalizationManager::InitializeDelay + 0.05);
        base = GameScenes::BuildSceneBase(Scene(), "Background1");
        screens = ShopScreensBuilder::AddAll(*base.Manager, *base.Popups);
        StartStore();
        const auto settings = sdk::SdkSettings::Load("store");
        for (const auto& product : store->AllProducts()) {
            // A product without a configured price gets 1.99, and one without a title shows its
            // id. Two decimals are forced, so 2.99 becomes "$2.99".
            const double price = settings["Prices"].value(product.Definition.Id, 1.99);
            char text[32];
            std::snprintf(text, sizeof text, "$%.2f", price);
            store->MutableProduct(product.Definition.Id)->Metadata = {
                text, price, "USD", settings["Titles"].value(product.Definition.Id, product.Definition.Id)};
        }
        driver.Step();
    }

    UIManager& Ui() { return *base.Manager; }
    UIShop& Shop() { return *screens.Shop; }
    UISubscription& Subscription() { return *screens.Subscription; }
    void OpenShop(std::shared_ptr<UIShop::Data> data = nullptr) {
        Ui().ShowUIGroupOverlay<UIShop>(std::move(data));
        driver.Step();
    }
    // Skips references whose offer is gone, and throws for an unknown id so that the test stops
    // with a clear message instead of using a null offer.
    UIShopItem& Offer(const std::string& id) {
        for (const auto& weak : Shop().shopItems)
            if (weak.Get() != nullptr && weak.Get()->Id() == id) return *weak.Get();
        throw std::runtime_error("no offer " + id);
    }
    static std::string TextOf(const engine::Weak<engine::Text>& text) { return text.Get() ? text.Get()->GetText() : ""; }
    // Looks at the whole parent chain: an active object under a hidden panel does not count as
    // shown.
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->GetGameObject().ActiveInHierarchy();
    }
    void Tap(const engine::GameObject& object) {
        // The canvas must match the pointer's screen before the click, or the object's position
        // and the tap could disagree.
        base.Canvas->GetComponent<engine::Canvas>()->FitScreen(pointer.Screen());
        pointer.Click(object);
        driver.Step();
    }
    // Puts the coupon straight into the record, without the claim flow that would open the shop.
    void OwnCoupon(const std::string& id) { Record().AddCoupon(id, Design::PlaceId::Shop); }

    Design::DesignData* design = nullptr;
    GameScenes::SceneParts base;
    ShopScreensBuilder::Parts screens;
    testing_support::PointerDriver pointer{driver};
};

} // namespace shop_tests
