#pragma once

#include "engine/scene/Component.h"

// Copies the attribution device id for support (bound to a button), then
// says so with a toast.
class CopyAdjustIdToClipboard : public engine::Component {
public:
    static constexpr const char* Copied = "ID copied to clipboard";

    void CopyToClipboard();
};
