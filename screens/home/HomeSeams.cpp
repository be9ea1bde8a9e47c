#include "screens/home/HomeSeams.h"

#include "play/goals/GoalHooks.h"
#include "screens/home/GameBackgroundImage.h"

void HomeSeams::Install() { GoalHooks::GetRandomBgID = &GameBackgroundImage::GetRandomBgID; }

void HomeSeams::Reset() { GoalHooks::GetRandomBgID = nullptr; }
