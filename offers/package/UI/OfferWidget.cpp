/*
 * Passes a tap on the widget's button to the widget's own listeners first and then to the facade,
 * together with the offer it was bound to.
 */
#include "offers/package/UI/OfferWidget.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "offers/package/PemrakExternalOffers.h"

namespace Pemrak::ExternalOffers::UI {

void OfferWidget::Bind(const std::string& boundSource, const std::string& boundEventId) {
    source = boundSource;
    eventId = boundEventId;
}

void OfferWidget::SetVisible(bool visible) { GetGameObject().SetActive(visible); }

void OfferWidget::OnCreated() {
    // A button assigned beforehand wins; otherwise the one on the widget's own node is used.
    if (!_button) _button = GetGameObject().GetComponent<engine::Button>();
    engine::Weak<OfferWidget> self = this;
    if (engine::Button* button = _button.Get())
        clickListener = button->OnClick.Add([self] {
            if (OfferWidget* widget = self.Get()) widget->HandleClick();
        });
}

void OfferWidget::OnDestroyed() {
    // The button may outlive the widget, so its listener is taken off.
    if (engine::Button* button = _button.Get()) button->OnClick.Remove(clickListener);
}

void OfferWidget::HandleClick() {
    engine::Weak<OfferWidget> self = this;
    // Copied before the listeners run, since one of them may rebind or destroy the widget and the
    // facade needs the offer that was tapped.
    const std::string boundSource = source;
    const std::string boundEvent = eventId;
    Clicked.Invoke(*this);
    if (PemrakExternalOffers* facade = PemrakExternalOffers::Instance()) facade->NotifyWidgetClicked(boundSource, boundEvent);
}

} // namespace Pemrak::ExternalOffers::UI
