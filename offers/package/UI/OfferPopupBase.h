#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "offers/package/UI/OfferPopupState.h"

#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace Pemrak::ExternalOffers::UI {

// The base of every offer popup: opens and closes with a fade (and a scale of
// its panel) on unscaled time, so it works while the game is paused, and
// shows its close button after a delay of real time.
class OfferPopupBase : public engine::Component {
public:
    static constexpr float ScaleFrom = 0.5f;

    engine::Weak<engine::CanvasGroup> _canvasGroup;
    engine::Weak<engine::GameObject> _panel;
    float _animationDuration = 0.25f;
    bool _scaleAnimation = true;

    const std::string& Source() const { return source; }
    const std::string& EventId() const { return eventId; }
    OfferPopupState State() const { return state; }
    float CloseButtonDelay() const { return _closeButtonDelay; }

    void Bind(const std::string& boundSource, const std::string& boundEventId);
    void SetCloseButtonDelay(float seconds) { _closeButtonDelay = seconds > 0 ? seconds : 0; }
    void Open();
    void Close() { Close(false); }
    void Close(bool instant);

    engine::Event<OfferPopupBase&> Opened;
    engine::Event<OfferPopupBase&> Closed;

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void SetCloseButtonShown(bool shown) {}
    void OnDisable() override;

private:
    void StartTransition(bool visible);
    void CompleteTransition(bool visible);
    void ApplyLook(bool visible);
    void StartCloseButtonReveal();
    void StopCloseButtonReveal();
    engine::Routine Fade(bool visible);
    engine::Routine RevealCloseButton(float delay);

    std::string source;
    std::string eventId;
    OfferPopupState state = OfferPopupState::Closed;
    // The running fade and its target.
    engine::RoutineHandle _transition;
    bool transitionVisible = false;
    float _closeButtonDelay = 0;
    engine::RoutineHandle _closeButtonReveal;
};

} // namespace Pemrak::ExternalOffers::UI
