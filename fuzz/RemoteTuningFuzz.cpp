// The remote tuning blocks as a successful fetch applies them: the document
// copied into the holder, then DesignData::ApplyRemoteConfig (nine blocks,
// booster replacement with the player's stock) and the player record's
// starting boosters from "BoosterConfig".
//  - A block whose text is not JSON changes nothing of its own.
//  - Booster replacement moves stock, never makes or loses any.
//  - Applying the same values again changes nothing (a later fetch is safe).
#include "foundation/design/DesignData.h"
#include "foundation/design/RemoteConfigs/LooseJson.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RemoteDocument.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace {

using nlohmann::json;

// Each item becomes a [name, amount] pair in list order, so a renamed, resized, reordered or
// dropped reward shows up in the dumped text. Starting from json::array() makes an empty list dump
// as [] rather than null.
json Items(const std::vector<Design::Item>& items) {
    json out = json::array();
    for (const Design::Item& item : items) out.push_back({EnumText::Name(item.Id), item.Amount});
    return out;
}

// Every value the nine blocks may change, by the key that changes it.
std::map<std::string, std::string> Tuning(const Design::DesignData& design) {
    // Each part is filed under the one key allowed to change it, because the caller compares entry
    // by entry. A value filed under the wrong key would blame a block that changed nothing.
    std::map<std::string, json> parts;
    json coupons = json::array();
    for (const auto& c : design.CouponData->CouponPresentConfigs)
        coupons.push_back({c.CouponId, c.PresentDays, c.IapBoughtTimesRequirement});
    parts["CouponPresentConfigs"] = coupons;
    const auto& pack = *design.StarterPackData;
    parts["StarterPackConfig"] = {pack.ClassicPlaytimesActive, pack.JourneyLevelActive, pack.LimitedTime};
    const auto& offer = *design.OfferPopupData;
    parts["OfferPopupConfig"] = {offer.ClassicPlaytimesActive, offer.JourneyLevelActive, offer.RepeatAfterGameplays};
    const auto& score = design.JourneyScoreSystemConfig;
    parts["JourneyScoreSystemConfig"] = {score.BaseScorePerLine, score.EnableCombo, score.MoveToResetCombo,
                                         score.FullGridClearScore};
    const auto& feedback = design.GameplayFeedbackSystemConfig;
    parts["GameplayFeedbackSystemConfig"] = {feedback.EnableCombo, feedback.EnablePerformance, feedback.FeedbackThreshold,
                                             feedback.FeedbackParticleThreshold};
    parts["BlockColorConfig"] = {design.BlockColorConfig.MinColor, design.BlockColorConfig.MaxColor};
    parts["IntersAdShowAt"] = {design.IntersAdConfig.ShowAtJourneyLevel, design.IntersAdConfig.ShowAtClassicPlayTimes};
    parts["BoosterConfig"] = design.BoosterConfig.ShakeBlastedBlocks;
    // Booster replacement may also rewrite the rewards of the starter pack and the subscriptions,
    // so those lists are filed here. Under "StarterPackConfig", a valid "BoostersInUse" that swaps
    // a reward would look like a change made by an unreadable starter pack text.
    json inUse = json::array(), replaced = json::array();
    for (SkillButtonID id : design.BoostersInUse.BoosterIdsInUse) inUse.push_back(EnumText::Name(id));
    for (const auto& [from, to] : design.BoostersInUse.ReplacedBoosterIds)
        replaced.push_back({EnumText::Name(from), EnumText::Name(to)});
    // The explicit array keeps the starter pack's list as one nested element, with one more
    // element following for each subscription.
    json rewards = json::array({Items(pack.RewardItems)});
    for (const auto& s : design.SubscriptionData->Items) rewards.push_back(Items(s.ItemsReward));
    parts["BoostersInUse"] = {inUse, replaced, rewards};
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : parts) out[key] = value.dump();
    return out;
}

// Keeps every entry with its amount and position, so it notices stock moving between boosters,
// which TotalStock cannot see.
std::string Stock(const SecuredData& secured) {
    json out = json::array();
    for (const BoosterItem& b : secured.Boosters) out.push_back({EnumText::Name(b.Id), b.Amount});
    return out.dump();
}

int64_t TotalStock(const SecuredData& secured) {
    int64_t total = 0;
    for (const BoosterItem& b : secured.Boosters) total += b.Amount;
    return total;
}

// The holder's text of each block.
const std::pair<const char*, std::string GameConfigController::*> BlockTexts[] = {
    {"CouponPresentConfigs", &GameConfigController::CouponPresentConfigs},
    {"StarterPackConfig", &GameConfigController::StarterPackConfig},
    {"OfferPopupConfig", &GameConfigController::OfferPopupConfig},
    {"JourneyScoreSystemConfig", &GameConfigController::JourneyScoreSystemConfig},
    {"GameplayFeedbackSystemConfig", &GameConfigController::GameplayFeedbackSystemConfig},
    {"BlockColorConfig", &GameConfigController::BlockColorConfig},
    {"IntersAdShowAt", &GameConfigController::IntersAdShowAt},
    {"BoosterConfig", &GameConfigController::BoosterConfig},
    {"BoostersInUse", &GameConfigController::BoostersInUse},
};

// Copies by value of the four data objects that DesignData reaches through pointers. Their
// contents cannot be rebuilt with {}, unlike the config members held directly.
struct Pristine {
    Design::CouponData Coupons;
    Design::StarterPackData StarterPack;
    Design::OfferPopupData OfferPopup;
    Design::SubscriptionData Subscriptions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::RemoteScene& remote = fuzz::RemoteScene::Get();
    // The component is made once and shared by every input, so whatever one input tunes stays
    // until the resets below undo it.
    static Design::DesignData* design = &remote.Scene->CreateObject("DesignData").AddComponent<Design::DesignData>();
    // Must be initialised before the first ApplyRemoteConfig; taken later, it would hold tuned
    // values and every reset would restore those.
    static const Pristine pristine{*design->CouponData, *design->StarterPackData, *design->OfferPopupData,
                                   *design->SubscriptionData};
    const std::optional<sdk::RemoteConfigStore::Values> values = fuzz::RemoteScene::Parse(fuzz::Text(data, size));
    if (!values) return 0;

    // The design data as the assets and defaults give it, the player with a stock of every booster but one.
    *design->CouponData = pristine.Coupons;
    *design->StarterPackData = pristine.StarterPack;
    *design->OfferPopupData = pristine.OfferPopup;
    *design->SubscriptionData = pristine.Subscriptions;
    design->JourneyScoreSystemConfig = {};
    design->GameplayFeedbackSystemConfig = {};
    design->BlockColorConfig = {};
    design->IntersAdConfig = {};
    design->BoosterConfig = {};
    design->BoostersInUse = {};
    SecuredData& secured = TilvaroUserData::Instance().SecuredData;
    // The amounts add up to 10. REROLL has no entry, so a replacement can also target a booster
    // the player does not hold yet.
    secured.Boosters = {{SkillButtonID::UNDO, 2}, {SkillButtonID::ROTATE, 1}, {SkillButtonID::BREAK, 4}, {SkillButtonID::SHAKE, 3}};
    // Taken after the resets and before delivery, so any difference in the later snapshot comes
    // from this input alone.
    const std::map<std::string, std::string> before = Tuning(*design);
    const int64_t stock = TotalStock(secured);

    // The texts have to be in the holder before design->ApplyRemoteConfig() runs, and the loop
    // below reads the same holder fields.
    remote.Deliver(*values);
    design->ApplyRemoteConfig();
    const std::map<std::string, std::string> applied = Tuning(*design);
    // Moving the 2 UNDO to REROLL keeps the total at 10; copying them instead would give 12.
    fuzz::Check(TotalStock(secured) == stock, "booster replacement made or lost stock");
    for (const auto& [key, field] : BlockTexts) {
        const std::string& held = remote.Holder->*field;
        // An empty text counts as unreadable without being parsed, so its block must also stay as
        // it was.
        bool parses = !held.empty();
        try {
            if (parses) RemoteConfigs::LooseJson::Parse(held);
        } catch (const std::exception&) {
            parses = false;
        }
        // The check runs one way only: a text that parses may still leave its block unchanged.
        // Both maps come from Tuning, and at() throws if a key in BlockTexts has no entry there.
        if (!parses) fuzz::Check(applied.at(key) == before.at(key), std::string(key) + " changed though its text is no JSON");
    }

    const std::string stockAfter = Stock(secured);
    // Nothing is reset or delivered in between, so the second pass starts from boosters already
    // replaced.
    design->ApplyRemoteConfig();
    fuzz::Check(Tuning(*design) == applied, "applying the same remote values twice gives other tuning");
    fuzz::Check(Stock(secured) == stockAfter, "applying the same remote values twice moved stock again");

    // The record's starting boosters: a booster the player has an entry for keeps its stock.
    const std::vector<BoosterItem> had = secured.Boosters;
    TilvaroUserData::Instance().ApplyRemoteConfig();
    // Comes before the loop, which indexes the live list by the positions of the copy.
    fuzz::Check(secured.Boosters.size() >= had.size(), "the starting boosters removed an entry");
    // Compares by position, so new starting boosters may only be appended after the existing
    // entries.
    for (size_t i = 0; i < had.size(); ++i)
        fuzz::Check(secured.Boosters[i].Id == had[i].Id && secured.Boosters[i].Amount == had[i].Amount,
                    "the starting boosters changed a stock the player had");
    return 0;
}
