#pragma once

#include "services/fiam/IFIAMPopupHandler.h"
#include "services/fiam/ImageOnlyPopupData.h"
#include "services/fiam/ModalPopupData.h"

#include <memory>
#include <optional>

class FIAMPopupUI;

// The entry point of the in-app message popups: makes the view on first use
// (from the template "FIAMPopupUI"), connects it to the manager's callbacks
// and shows stored campaigns again with the game's handler.
class FIAMPopup {
public:
    static constexpr const char* TemplateName = "FIAMPopupUI";
    // Above every screen, under the store's sheet and the test ads.
    static constexpr int SortOrder = 1600;

    // Stores the handler and registers the manager's two callbacks once.
    static void RegisterHandler(std::shared_ptr<IFIAMPopupHandler> handler);
    static void Show(const ImageOnlyPopupData& data);
    static void ShowImageOnly(const ImageOnlyPopupData& data, std::shared_ptr<IFIAMPopupHandler> handler);
    static void ShowModal(const std::optional<ModalPopupData>& data, std::shared_ptr<IFIAMPopupHandler> handler);
    static bool IsDisplaying();
    static bool IsLoaded();
    // Creates the view once; false when the template is missing.
    static bool Prepare();
    // The view, none before the first popup.
    static FIAMPopupUI* View();
    static std::shared_ptr<IFIAMPopupHandler> Handler() { return _handler; }
    // A new process: no handler, no view.
    static void ResetForTests();

private:
    static inline std::shared_ptr<IFIAMPopupHandler> _handler;
};
