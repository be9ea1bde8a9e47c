/*
 * Drops its object at start when ads are disabled; later changes go unnoticed.
 */
#include "screens/developer/DeActiveObjectIfNoAds.h"

#include "engine/scene/GameObject.h"
#include "shop/IAPDataManager.h"

void DeActiveObjectIfNoAds::Start() {
    if (IAPDataManager::IsDisableAds()) GetGameObject().SetActive(false);
}
