/*
 * Connects the external-offers package and the game's integration in both directions. Install
 * fills the integration's hooks, through which the game starts the package, asks for a popup and
 * confirms a reward. Start initializes the package and subscribes handlers that carry its events
 * back to the integration. Apart from Start's own wiring, both sides are looked up at the moment
 * of each call, so a call that finds its target gone is dropped.
 */
#include "offers/ExternalOffersPackageHooks.h"

#include "engine/core/Log.h"
#include "foundation/design/ItemIdUtils.h"
#include "offers/PemrakExternalOffersIntegration.h"
#include "offers/package/PemrakExternalOffers.h"
#include "shell/popups/ItemSprites.h"

#include <stdexcept>

using Pemrak::ExternalOffers::PemrakExternalOffers;

namespace {

using Integration = PemrakExternalOffersIntegration;

// Each event goes to the integration while it lives.
template <class Handler>
auto ToIntegration(Handler handler) {
    // The generic lambda takes whatever arguments an event has and puts the integration in front
    // of them, so one wrapper fits events of different shapes.
    return [handler](const auto&... args) {
        if (Integration* integration = Integration::Instance()) handler(*integration, args...);
    };
}

// Gives an empty sprite when the type names no known item or the shared sprites are not there.
engine::Sprite RewardIcon(const std::string& type) {
    Design::ItemId id;
    if (!Design::ItemIdUtils::TryGetItemId(type, id)) return {};
    std::shared_ptr<const ItemSprites> sprites = ItemSprites::Shared();
    return sprites ? sprites->GetSpriteById(static_cast<int>(id)) : engine::Sprite();
}

bool Start(const Pemrak::ExternalOffers::ExternalOffersInitParams& params) {
    Integration* integration = Integration::Instance();
    if (integration == nullptr) return false;
    PemrakExternalOffers* sdk = nullptr;
    try {
        // Only std::invalid_argument is turned into a false result; another exception goes on to
        // the caller.
        sdk = &PemrakExternalOffers::Initialize(params);
    } catch (const std::invalid_argument& refused) {
        engine::Log::Warning(std::string("[PemrakExternalOffersIntegration] Not started: ") + refused.what());
        return false;
    }
    // The integration starts the package once per process, so these are subscribed once.
    {
        sdk->Initialized.Add([] { engine::Log::Info("[PemrakExternalOffersIntegration] PemrakExternalOffers initialized."); });
        sdk->OfferRewardsReceived.Add(ToIntegration([](Integration& i, const auto& grants) { i.OnOfferRewardsReceived(grants); }));
        sdk->OfferPopupOpened.Add(ToIntegration([](Integration& i, const std::string& s, const std::string& e) { i.OnOfferPopupOpened(s, e); }));
        sdk->OfferPopupCtaClicked.Add(
            ToIntegration([](Integration& i, const std::string& s, const std::string& e) { i.OnOfferPopupCtaClicked(s, e); }));
        sdk->OfferWidgetClicked.Add(
            ToIntegration([](Integration& i, const std::string& s, const std::string& e) { i.OnOfferWidgetClicked(s, e); }));
        // The fetched list is left out: the integration learns only that a fetch took place.
        sdk->ActiveEventsFetched.Add(ToIntegration([](Integration& i, const auto&) { i.OnActiveEventsFetched(); }));
        sdk->ErrorOccurred.Add(ToIntegration([](Integration& i, const std::string& k, const std::string& m) { i.OnErrorOccurred(k, m); }));
    }
    // Roots and icons are managed-mode calls; in manual mode the package warns of each.
    sdk->SetPopupsRoot(integration->_popupsRoot.Get());
    // A missing widgets root is not passed on, while the popups root is handed over even when it
    // is null.
    if (engine::GameObject* widgets = integration->_widgetsRoot.Get()) sdk->SetWidgetsRoot(widgets);
    sdk->SetRewardIconResolver(&RewardIcon);
    return true;
}

} // namespace

void ExternalOffersPackageHooks::Install() {
    Integration::PackageHooks.Start = &Start;
    Integration::PackageHooks.TryShowOfferPopup = [](const std::map<std::string, int>& callData) {
        PemrakExternalOffers* sdk = PemrakExternalOffers::Instance();
        if (sdk == nullptr) return false;
        Pemrak::ExternalOffers::Flow::OfferCallData data;
        for (const auto& [key, value] : callData) data[key] = static_cast<int32_t>(value);
        // An empty map is sent as a null pointer, meaning no call data. Otherwise the pointer is
        // to a local, valid only during this call.
        return sdk->TryShowOfferPopup(data.empty() ? nullptr : &data, nullptr);
    };
    Integration::PackageHooks.ConfirmRewardGranted = [](const Pemrak::ExternalOffers::OfferRewardGrant& grant) {
        // The address is that of the caller's grant, so it too holds only for the call.
        if (PemrakExternalOffers* sdk = PemrakExternalOffers::Instance()) sdk->ConfirmRewardGranted(&grant);
    };
}

// The hooks are cleared before the package is reset, so the game has no way in through them once
// the instance is forgotten.
void ExternalOffersPackageHooks::Uninstall() {
    Integration::PackageHooks.Start = nullptr;
    Integration::PackageHooks.TryShowOfferPopup = nullptr;
    Integration::PackageHooks.ConfirmRewardGranted = nullptr;
    PemrakExternalOffers::ResetForTests();
}
