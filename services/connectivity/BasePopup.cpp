/*
 * Shows a popup by activating it and moving it last among its siblings.
 */
#include "services/connectivity/BasePopup.h"

#include "engine/scene/GameObject.h"

void BasePopup::Show() {
    GetGameObject().SetActive(true);
    GetGameObject().SetAsLastSibling();
}

void BasePopup::Hide() { GetGameObject().SetActive(false); }
