/*
 * Sells ad removal from a button that hides itself when ads are already off. A tap raises the wait
 * overlay and asks the store, whose answer arrives in one of two callbacks, the grant or `failed`,
 * and either one ends the wait. After a grant the purchase is also reported to the analytics
 * services, whatever the result of saving it.
 */
#include "shop/ui/ButtonNoAds.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/AdjustEventId.h"
#include "services/AdjustManager.h"
#include "services/AnalyticController.h"
#include "services/ByteBrewManager.h"
#include "shell/audio/UIFeedback.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseFeedback.h"
#include "shop/PurchaseHandler.h"

void ButtonNoAds::Awake() {
    engine::Weak<ButtonNoAds> self = this;
    if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
        button->OnClick.Add([self] {
            if (ButtonNoAds* noAds = self.Get()) noAds->BuyNoAds();
        });
}

void ButtonNoAds::Start() { GetGameObject().SetActive(!IAPDataManager::IsDisableAds()); }

void ButtonNoAds::BuyNoAds() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    PurchaseFeedback::Wait();
    IAPManager* store = IAPManager::Registered();
    auto failed = [](const std::string& reason) {
        // Each way out of the purchase has to end the wait begun above, or the overlay would stay
        // up. The reason goes to the log alone.
        PurchaseFeedback::EndWait();
        engine::Log::Info(PurchaseHandler::PurchaseFailedPrefix + reason);
    };
    if (store == nullptr) {
        failed(IAPManager::NotReady);
        return;
    }
    engine::Weak<ButtonNoAds> self = this;
    store->PurchaseProductUntilGranted(
        IAPDataManager::RemoveAds.Id,
        [self](const sdk::StoreSdk::Product& product, IAPManager::Settle settle) {
            // The button may be gone by the time the store answers, so it is held weakly; the
            // grant goes on without it.
            if (ButtonNoAds* button = self.Get()) button->GetGameObject().SetActive(false);
            // `settle` is copied into the callback because the store gets its answer only when the
            // result of the write is known: true for a saved grant, false otherwise.
            IAPDataManager::OnBuyNoAdsSuccessful([settle](bool written) {
                PurchaseFeedback::EndWait();
                // The store delivers it again on the next launch, where the grant is repeated.
                if (!written) PurchaseFeedback::Notice(PurchaseHandler::PurchaseNotSaved);
                settle(written);
            });
            AdjustManager::LogPurchase(product, AdjustEventId::GetEventToken(PurchaseHandler::PurchaseEventId("no_ads", false)));
            ByteBrewManager::LogPurchase(product.Metadata.IsoCurrencyCode, product.Metadata.LocalizedPrice,
                                         IAPDataManager::RemoveAds.Id, "NonConsumable");
            if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnIAPPurchased("no_ads", "", "");
            // This hook is optional and skipped when unset.
            if (PurchaseHandler::LiveOpsPaymentEvent)
                PurchaseHandler::LiveOpsPaymentEvent(IAPDataManager::RemoveAds.Id, product.Metadata.LocalizedPrice,
                                                     product.Metadata.IsoCurrencyCode);
        },
        failed);
}
