#include "screens/home/ButtonVIPOffer.h"

#include "engine/scene/GameObject.h"

void ButtonVIPOffer::CheckActive() { GetGameObject().SetActive(false); }
