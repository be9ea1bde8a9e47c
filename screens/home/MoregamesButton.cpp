/*
 * Reports a tap on the button at once, then opens the link after OpenDelay.
 */
#include "screens/home/MoregamesButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/home/HomeServices.h"

void MoregamesButton::Start() {
    click.Bind(GetGameObject().GetComponent<engine::Button>(), [this] { OpenMoreGames(); });
}

void MoregamesButton::OnDestroy() { click.Unbind(); }

void MoregamesButton::OpenMoreGames() {
    HomeServices::CallOnTapMoreGamesButton();
    // The delayed call owns a copy of the address, so it needs nothing from this component.
    const std::string url = moreGamesUrl;
    Invoke(OpenInvokeName, OpenDelay, [url] { HomeServices::CallOpenUrl(url); });
}
