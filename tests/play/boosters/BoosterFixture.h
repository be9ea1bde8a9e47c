#pragma once

#include "../run/RunFixture.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriberManual.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/boosters/BoosterHooks.h"
#include "play/boosters/BoostersBuilder.h"
#include "play/boosters/BreakBlockSkillButton.h"
#include "play/boosters/BreakBlockSkillHelper.h"
#include "play/boosters/ShakeSkillHelper.h"
#include "play/boosters/SkillButton.h"
#include "play/boosters/UndoSkillHelper.h"
#include "play/boosterui/BoosterPopupsBuilder.h"
#include "play/boosterui/UIGetBooster.h"
#include "shell/pool/PoolManager.h"
#include "shell/ui/UIManager.h"

#include <functional>
#include <string>
#include <vector>

namespace booster_tests {

// The play scene with the booster row, both overlays and the get-booster popup,
// on the manual clock. The HUD, ad and analytics seams journal into `Calls`;
// a shown rewarded ad waits in `pendingAd` until the test grants it.
class BoosterFixture : public run_tests::RunFixture {
protected:
    BoosterFixture() {
        BoosterHooks::Reset();
        driver.Runtime.Scenes().Register(std::string(NavigationController::GameplayScene),
                                         [this](engine::Scene& s) { BuildScene(s); }, GameScenes::LoadFrames);
        BoosterHooks::ShowRewardedAd = [this](std::function<void()> granted) {
            Calls.push_back("ShowRewardedAd");
            pendingAd = std::move(granted);
        };
        BoosterHooks::OnClassicBoosterUse = [this](const std::string& name) { Calls.push_back("classic_booster_use " + name); };
        BoosterHooks::OnJourneyBoosterUse = [this](const std::string& name, int level, int, int) {
            Calls.push_back("journey_booster_use " + name + " " + std::to_string(level));
        };
        BoosterHooks::OnTapRewardedAdButton = [this](const std::string& mode) { Calls.push_back("rv_button_tap " + mode); };
        BoosterHooks::OnTapRewardedAdBoosterButton = [this](const std::string& name, const std::string& mode) {
            Calls.push_back("rv_booster_tap " + name + " " + mode);
        };
        BoosterHooks::OnSkipAdTicketsUsed = [this](int amount, const std::string& item) {
            Calls.push_back("skipi_used " + std::to_string(amount) + " " + item);
        };
        BoosterHooks::OnSkipAdTicketDownToZero = [this](int level) {
            Calls.push_back("skipi_currency_zero " + std::to_string(level));
        };
        BoardHooks::SetBlockInput = [this](bool blocked) { Calls.push_back(blocked ? "BlockInput on" : "BlockInput off"); };
    }
    ~BoosterFixture() override { BoosterHooks::Reset(); }

    void BuildScene(engine::Scene& scene) {
        PlayScene::Parts parts = PlayScene::Build(scene);
        design = &scene.CreateObject("DesignData").AddComponent<Design::DesignData>();
        design->BoostersInUse.BoosterIdsInUse = InUse;
        design->BoosterConfig.ShakeBlastedBlocks = ShakeBlocks;
        // It loads its design defaults when it wakes; tests set the price after the start.
        scene.CreateObject("GameConfig").AddComponent<GameConfigController>();
        // The play scene lists the hammer strike with its other pools; some tests go without it.
        if (!WithHammerPool)
            std::erase_if(parts.Pools->pools, [](const PoolManager::Pool& pool) {
                return pool.itemTemplate.id == BreakBlockSkillHelper::HammerEffectPool;
            });
        boosters = parts.Boosters;
    }

    static void SetTicketPrice(int tickets) { GameConfigController::Instance()->SkipAdTicketsPerBooster = tickets; }
    SkillButton& Button(SkillButtonID id) { return *boosters.Buttons[static_cast<size_t>(id)]; }
    bool Interactable(SkillButtonID id) { return Button(id).button->Interactable(); }
    static SecuredData& Owned() { return TilvaroUserData::Instance().SecuredData; }
    static int Stock(SkillButtonID id) { return Owned().GetBoosterAmount(id); }
    // Sets the stock (and the tickets) as the shop would, so the buttons hear of it.
    static void SetStock(SkillButtonID id, int amount) { Owned().AddBooster(id, amount - Stock(id)); }
    static void SetTickets(int amount) {
        if (Owned().SkipAdTickets > amount) Owned().UseSkipAdTickets(Owned().SkipAdTickets - amount);
        else Owned().AddSkipAdTickets(amount - Owned().SkipAdTickets);
    }
    // The stock as stored in the player record's file.
    int SavedStock(SkillButtonID id) {
        TilvaroUserData::ResetInstanceForTests();
        return Stock(id);
    }
    UIGetBooster* Popup() {
        UIManager* ui = UIManager::Instance();
        UIGetBooster* popup = ui != nullptr ? ui->FindGroup<UIGetBooster>() : nullptr;
        return popup != nullptr && popup->GetGameObject().ActiveInHierarchy() ? popup : nullptr;
    }
    // Places a shape of `id` with its first tile on (row, column), letting it settle.
    void Place(const std::string& id, int row, int column) {
        OfferOne(id);
        DropSlot0On(row, column);
        driver.StepSeconds(0.5);
    }
    // Collects the payloads of "ON_USING_SKILL" while the scene lives.
    class SkillJournal : public engine::Component, public IBroadcastSubscriberManual {
    public:
        std::vector<SkillButtonID> Used;
        std::vector<std::string> GetSubscribeEvents() override { return {"ON_USING_SKILL"}; }
        void OnEvent(const std::string&, const std::any& data) override {
            if (const auto* id = std::any_cast<SkillButtonID>(&data)) Used.push_back(*id);
        }
    };
    SkillJournal& Journal() {
        SkillJournal& journal = run->GetGameObject().AddComponent<SkillJournal>();
        Broadcaster::Instance()->AddSubscriber(&journal);
        return journal;
    }
    std::vector<std::string> OfferedIds() const {
        std::vector<std::string> ids;
        for (const ShapeInfo& info : tray->GetCurrentShapesInfo()) ids.push_back(info.id);
        return ids;
    }

    std::vector<SkillButtonID> InUse{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE,
                                     SkillButtonID::BREAK, SkillButtonID::SHAKE};
    int ShakeBlocks = 5;
    bool WithHammerPool = false;
    Design::DesignData* design = nullptr;
    BoostersBuilder::Parts boosters;
    std::function<void()> pendingAd;
};

} // namespace booster_tests
