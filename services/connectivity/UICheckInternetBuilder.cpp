/*
 * Builds the canvas, the overlay and the popup, then returns the component that controls them.
 * Both children start inactive and stay so until that component shows them.
 */
#include "services/connectivity/UICheckInternetBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/connectivity/PopupCheckInternet.h"
#include "services/connectivity/UICheckInternet.h"
#include "shell/popups/PopupLayout.h"

using L = PopupLayout;

UICheckInternet& UICheckInternetBuilder::Build(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortOrder(UICheckInternet::SortOrder);
    engine::GameObject& overlay = L::ModalRoot(root, "Overlay");
    overlay.SetActive(false);

    engine::GameObject& popupObject = L::Centred(root, "PopupCheckInternet", {860, 640}, {0, 0});
    L::Picture(popupObject, "panel", true).RaycastTarget = true;
    L::Header(popupObject, "NO CONNECTION", "txtNoConnection_Title");
    L::Icon(popupObject, "ImgNoConnection", "no_connection", {200, 200}, {0, 90});
    L::TextBox(popupObject, "TxtMessage", {740, 200}, {0, -150},
               "No internet connection. Please check your network; the game goes on as soon as it is back.", 40,
               L::SoftInk, false, "txtNoConnection_Message");
    // Added to the popup's own object, because Show and Hide activate and deactivate the object
    // the component sits on.
    PopupCheckInternet& popup = popupObject.AddComponent<PopupCheckInternet>();
    popupObject.SetActive(false);

    // The controller sits on the root, not on a hidden child, so hiding the overlay and popup
    // leaves its own object active.
    UICheckInternet& ui = root.AddComponent<UICheckInternet>();
    ui.overlay = &overlay;
    ui.popupCheckInternet = &popup;
    return ui;
}
