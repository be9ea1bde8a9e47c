/*
 * Covers or uncovers the screen by switching its own GameObject's active state.
 */
#include "screens/home/LoadingScreen.h"

#include "engine/scene/GameObject.h"

void LoadingScreen::Show() { GetGameObject().SetActive(true); }

void LoadingScreen::Hide() { GetGameObject().SetActive(false); }
