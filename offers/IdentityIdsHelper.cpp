/*
 * Asks the Adjust SDK for the player's ids and reports ready when the answers are in or the time
 * budget is spent. Start runs Gather, whose callbacks fill the fields and raise a shared counter
 * that the routine checks once a frame.
 */
#include "offers/IdentityIdsHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "sdk/core/SdkRegistry.h"

void IdentityIdsHelper::Awake() {
    SingletonComponent<IdentityIdsHelper>::Awake();
    // Only the accepted singleton is kept, and only when its object has no parent.
    if (Instance() == this && GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

engine::Routine IdentityIdsHelper::Gather() {
    *answers = 0;
    engine::Weak<IdentityIdsHelper> self = this;
    auto counter = answers;
    auto& adjust = sdk::SdkRegistry::Adjust();
    adjust.GetAdid([self, counter](const std::string& id) {
        IdentityIdsHelper* helper = self.Get();
        if (helper == nullptr) return;
        if (id.empty()) {
            helper->Adid = TilvaroUserData::Instance().UserId;
            engine::Log::Info("[IdentityIdsHelper] UserData Adid: " + helper->Adid);
        } else {
            helper->Adid = id;
            engine::Log::Info("[IdentityIdsHelper] Adjust GetAdid: " + id);
        }
        ++*counter;
    });
    adjust.GetAttribution([self, counter](const std::optional<sdk::AdjustSdk::Attribution>& attribution) {
        IdentityIdsHelper* helper = self.Get();
        if (helper == nullptr) return;
        helper->Attribution = attribution;
        ++*counter;
        engine::Log::Info("[IdentityIdsHelper] Adjust GetAttribution: " + (attribution ? attribution->Network : std::string()));
    });
    // Counts as a fourth answer: with the three callbacks the counter reaches 1 + 3 = 4, which
    // passes the "> 3" test below.
    ++*counter;
    adjust.GetGoogleAdId([self, counter](const std::string& id) {
        IdentityIdsHelper* helper = self.Get();
        if (helper == nullptr) return;
        ++*counter;
        helper->Gaid = id;
        engine::Log::Info("[IdentityIdsHelper] Adjust GetGoogleAdId: " + helper->Gaid);
    });
    float budget = BudgetSeconds;
    for (;;) {
        // Running out of budget also ends the wait, so ready does not promise filled ids; a late
        // callback still writes its field.
        if (*counter > 3 || budget <= 0) break;
        co_await engine::EndOfFrame();
        budget -= GetRuntime().Time().DeltaTime();
    }
    ready = true;
}
