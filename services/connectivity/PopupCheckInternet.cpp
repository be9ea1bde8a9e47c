/*
 * Guards the base popup with a flag, so repeated calls change nothing.
 */
#include "services/connectivity/PopupCheckInternet.h"

void PopupCheckInternet::Show() {
    if (isShowing) return;
    isShowing = true;
    BasePopup::Show();
}

void PopupCheckInternet::Hide() {
    if (!isShowing) return;
    isShowing = false;
    BasePopup::Hide();
}
