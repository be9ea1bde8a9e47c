#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/core/Darvost/SkarnLib/Runtime/Common/MonoSingleton.h"

namespace engine {
class GameObject;
}
class PopupCheckInternet;

// While the connection watch says the internet cannot be reached, and the
// remote flag "checkInternet" is on, an overlay takes every tap and the
// no-connection popup shows over every screen. It follows the watch's
// announcements only: a later change of the flag counts at the next change.
class UICheckInternet : public Darvost::SkarnLib::Runtime::Common::MonoSingleton<UICheckInternet> {
public:
    // Over every screen and popup, under the store sheet and the test ads.
    static constexpr int SortOrder = 1800;

    engine::Weak<engine::GameObject> overlay;
    engine::Weak<PopupCheckInternet> popupCheckInternet;

    void OnInternetAvailabilityChanged(bool isAvailable);
    bool IsCovering() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<bool>::Id subscription = 0;
};
