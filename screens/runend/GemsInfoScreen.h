#pragma once

#include "screens/runend/GemPopup.h"

// Explains the classic board's gems; opened from the classic panel.
class GemsInfoScreen : public GemPopup {};
