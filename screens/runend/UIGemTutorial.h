#pragma once

#include "screens/runend/GemPopup.h"

// Shown the first time gems are spawned on a classic board.
class UIGemTutorial : public GemPopup {};
