/*
 * Selects the dialog's buttons: confirm alone, or the positive and negative pair.
 */
#pragma once

enum class CommonDialogueMessageType {
    Info = 0,
    Confirmation = 1,
};
