// The two notes the shop keeps in the preferences, read as the game reads
// them: the grant notes of store transactions ("PurchaseGrants", read when the
// store delivers a purchase again and when a new grant is noted) and the VIP
// record ("IAPData_VIPOffer", read for the ad switch and the daily reward).
//  - Whatever the notes hold, reading them never faults; a purchase delivered
//    again is granted and its note kept readably, with at most the latest few.
//  - The VIP daily reward grants nothing or the daily boosters, never takes any.
#include "engine/core/BoundedJson.h"
#include "engine/platform/Preferences.h"
#include "engine/tasks/MainThread.h"
#include "foundation/SkillButtonID.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/design/DesignData.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RemoteDocument.h"
#include "shop/IAPDataManager.h"
#include "shop/PurchaseHandler.h"

#include <array>
#include <string>

namespace {
constexpr std::array<SkillButtonID, 4> Daily = {SkillButtonID::UNDO, SkillButtonID::BREAK, SkillButtonID::REROLL,
                                                SkillButtonID::ROTATE};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::string text(fuzz::Text(data, size));
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.DeleteAll();
    prefs.SetString("PurchaseGrants", text);
    prefs.SetString(IAPDataManager::GetDataKey(IAPDataManager::VIPOffer.Name), text);
    TilvaroUserData& record = TilvaroUserData::Instance();

    // A purchase the store delivers again, of the first real-money item of the catalogue.
    static Design::DesignData* design = &fuzz::RemoteScene::Get().Scene->CreateObject("DesignData").AddComponent<Design::DesignData>();
    static uint64_t transactions = 0;
    const Design::ShopItem* item = nullptr;
    for (const Design::ShopItem& candidate : design->ShopItemData->Items)
        if (item == nullptr && candidate.Price.Id == Design::PriceId::IAP && !candidate.AndroidProductId.empty()) item = &candidate;
    fuzz::Check(item != nullptr, "the catalogue sells nothing for real money");
    sdk::StoreSdk::Product product;
    product.Definition = {item->AndroidProductId, sdk::StoreSdk::ProductType::Consumable};
    product.TransactionId = "t-" + std::to_string(++transactions);
    int settled = 0;
    bool confirmable = false;
    PurchaseHandler::GrantUnclaimedPurchase(product, [&](bool ok) {
        ++settled;
        confirmable = ok;
    });
    // The grant's save answers on the main thread.
    engine::MainThread::Drain();
    fuzz::Check(settled == 1 && confirmable, "a purchase of a catalogue item was not granted and saved once");
    const engine::JsonRead notes = engine::ReadBoundedJson(prefs.GetString("PurchaseGrants"));
    fuzz::Check(notes && notes.Value->is_array(), "the grant notes were not kept readably");
    fuzz::Check(!notes.Value->empty() && notes.Value->size() <= 32, "the grant notes keep too many or lost the new one");
    // Unless the input already noted this very transaction (and so says it was granted).
    if (text.find(product.TransactionId) == std::string::npos)
        fuzz::Check(notes.Value->back().is_object() && notes.Value->back().value("TransactionId", "") == product.TransactionId,
                    "the new note is not the latest");

    std::array<int32_t, Daily.size()> before{};
    for (size_t i = 0; i < Daily.size(); ++i) before[i] = record.SecuredData.GetBoosterAmount(Daily[i]);
    const bool vip = IAPDataManager::IsVipUser();
    IAPDataManager::ProcessDailyRewardFromVIP();
    for (size_t i = 0; i < Daily.size(); ++i) {
        const int32_t gained = record.SecuredData.GetBoosterAmount(Daily[i]) - before[i];
        fuzz::Check(gained == 0 || (vip && gained == IAPDataManager::VipDailyBoosters), "the VIP reward gave an odd amount");
    }
    return 0;
}
