/*
 * Ties a button to one offer, named by source and event id, and lets derived widgets replace the
 * setup and teardown.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Button;
}

namespace Pemrak::ExternalOffers::UI {

// The small tappable sign of an active offer on the game's screens.
class OfferWidget : public engine::Component {
public:
    // May be left unset; OnCreated then looks for one.
    engine::Weak<engine::Button> _button;

    const std::string& Source() const { return source; }
    const std::string& EventId() const { return eventId; }
    void Bind(const std::string& boundSource, const std::string& boundEventId);
    void SetVisible(bool visible);

    // Raised before the facade hears of the click.
    engine::Event<OfferWidget&> Clicked;

protected:
    void Awake() override { OnCreated(); }
    void OnDestroy() override { OnDestroyed(); }
    virtual void OnCreated();
    virtual void OnDestroyed();

private:
    void HandleClick();
    std::string source;
    std::string eventId;
    // Identifies the listener added in OnCreated, so that OnDestroyed removes just that one.
    uint64_t clickListener = 0;
};

} // namespace Pemrak::ExternalOffers::UI
