#pragma once

#if TILVARO_DEVELOPER

#include "screens/developer/HiddenButton.h"

// The hidden multi-tap trigger without the remote flag.
class HiddenButtonOriginal : public HiddenButton {
protected:
    bool IsAllowed() const override { return true; }
};

#endif
