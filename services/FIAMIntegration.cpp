/*
 * Initialize starts one routine that waits for Firebase frame by frame, then brings up in-app
 * messaging.
 */
#include "services/FIAMIntegration.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "services/FirebaseManager.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/FIAMPopup.h"

void FIAMIntegration::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    // Only a root object is marked to be kept; a child is left as it is.
    if (GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
    StartRoutine(StartUp());
}

engine::Routine FIAMIntegration::StartUp() {
    while (!FirebaseManager::IsFirebaseReady) co_await engine::EndOfFrame();
    engine::Log::Info("[FIAMIntegration] Start init FIAM");
    // Registered before the manager starts; an empty hook registers null.
    FIAMPopup::RegisterHandler(MakePopupHandler ? MakePopupHandler() : nullptr);
    // Without a manager, in-app messaging stays off.
    if (FIAMManager* manager = FIAMManager::Instance()) manager->Initialize();
    started = true;
}
