/*
 * Draws a leaderboard or achievements board from data handed to it. Present finds the running game
 * and passes through Of, which returns the existing overlay or builds one hidden, to Show, which
 * fills the prebuilt rows and reveals the board. Close only hides it, so the same objects serve
 * the next call.
 */
#include "services/games/GamesServicesOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ServicesTexts.h"
#include "shell/popups/PopupLayout.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using L = PopupLayout;

constexpr engine::Vector2 PanelSize{960, 1420};
// The distance between row centres; the rows are drawn 8 shorter, which leaves the gap between
// them.
constexpr float RowHeight = 78;
constexpr Color Done = Color::FromRgba8(0x2E, 0xA8, 0x5A);

std::string Localized(const std::string& key, const std::string& english) { return ServicesTexts::Get(key, english); }

// "TILVARO_FIRST_GAME" reads "First game" where the language has no name for it.
std::string ReadableId(const std::string& id) {
    std::string words = id.starts_with("TILVARO_") ? id.substr(8) : id;
    // The first character keeps its case and later capitals are lowered, so "FIRST_GAME" becomes
    // "First game".
    for (size_t i = 0; i < words.size(); ++i) {
        char& c = words[i];
        if (c == '_') c = ' ';
        else if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return words;
}

void BuildRows(GameObject& panel, GamesServicesOverlay& overlay) {
    // The first row's centre is at 1420 / 2 - 250 = 460. The fifteenth is at 460 - 14 * 78 = -632,
    // so its lower edge at -667 stays above the panel's edge at -710. Raising MaxRows or RowHeight
    // needs this sum done again.
    const float top = PanelSize.y / 2 - 250;
    for (size_t i = 0; i < GamesServicesOverlay::MaxRows; ++i) {
        GameObject& row = L::Centred(panel, "Row" + std::to_string(i), {840, RowHeight - 8},
                                     {0, top - RowHeight * static_cast<float>(i)});
        L::Picture(row, "button", true).SetColor(L::CardFace);
        // The rows only display text, so their pictures are kept out of pointer hits.
        row.GetComponent<engine::Image>()->RaycastTarget = false;
        engine::Text& label = L::Caption(row, "TxtLabel", {560, 56}, {-120, 2}, "", 38, L::Ink, true);
        label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
        engine::Text& value = L::Caption(row, "TxtValue", {220, 56}, {290, 2}, "", 38, L::Accent, true);
        value.SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
        row.SetActive(false);
        // Rows are stored from top to bottom, and Show relies on that order to match them with the
        // data by index.
        overlay.rows.emplace_back(&row);
    }
}

} // namespace

GamesServicesOverlay& GamesServicesOverlay::Of(engine::Runtime& runtime) {
    engine::Scene& kept = runtime.Scenes().PersistentScene();
    // The overlay is found by scanning the persistent scene's root objects, so the component has
    // to stay on a root. If it were moved to a child, each call would build another overlay.
    for (const auto& root : kept.Roots())
        if (GamesServicesOverlay* overlay = root->GetComponent<GamesServicesOverlay>()) return *overlay;
    GameObject& root = kept.CreateObject("GamesServicesOverlay");
    root.AddComponent<engine::Canvas>().SetSortOrder(SortOrder);
    GamesServicesOverlay& overlay = root.AddComponent<GamesServicesOverlay>();
    GameObject& modal = L::ModalRoot(root, "UIGamesServicesBoard");
    GameObject& panel = L::Panel(modal, PanelSize, {0, 0});
    // The title starts blank because Show sets it for the kind of board being opened.
    overlay.title = &L::Header(panel, "", "");
    L::Caption(panel, "TxtService", {800, 50}, {0, PanelSize.y / 2 - 160}, "Local games services", 32, L::SoftInk,
               false, "txtGames_Service");
    overlay.empty = &L::Caption(panel, "TxtEmpty", {780, 120}, {0, 200}, "", 44, L::SoftInk, false);
    BuildRows(panel, overlay);
    engine::Button& close = L::CornerClose(panel, PanelSize);
    close.GetGameObject().SetName("BtnCloseBoard");
    L::OnClick(close, overlay, &GamesServicesOverlay::Close);
    // Only the modal below the root is switched off, and it is this object that Show and Close
    // toggle.
    modal.SetActive(false);
    overlay.board = &modal;
    return overlay;
}

// Without a current runtime there is nothing to draw on, and the request is dropped.
void GamesServicesOverlay::Present(const sdk::GamesServicesBoard& shown) {
    if (engine::Runtime* runtime = engine::Runtime::Current()) Of(*runtime).Show(shown);
}

void GamesServicesOverlay::Show(const sdk::GamesServicesBoard& shown) {
    const bool leaderboard = shown.Type == sdk::GamesServicesBoard::Kind::Leaderboard;
    if (engine::Text* text = title.Get())
        text->SetText(leaderboard ? Localized("txtGames_Leaderboard", "LEADERBOARD")
                                  : Localized("txtGames_Achievements", "ACHIEVEMENTS"));
    // The message object is active only when there are no rows. For achievements its text is
    // blank, so an empty list shows just the panel.
    if (engine::Text* text = empty.Get()) {
        text->SetText(leaderboard ? Localized("txtGames_NoScores", "No scores yet: finish a classic game to set one.") : "");
        text->GetGameObject().SetActive(shown.Rows.empty());
    }
    // Runs over the built rows, not the data. Rows left from a longer earlier list are hidden, and
    // entries beyond the built rows are not shown: with 15 rows, 20 entries lose the last five.
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].Get();
        if (row == nullptr) continue;
        row->SetActive(i < shown.Rows.size());
        if (i >= shown.Rows.size()) continue;
        const sdk::GamesServicesBoard::Row& data = shown.Rows[i];
        // A leaderboard row with Key "3" reads "3.  You" in English. An achievement's text is
        // looked up by its Key, and the Label made readable is the fallback.
        const std::string label =
            leaderboard ? data.Key + ".  " + Localized("txtGames_You", "You")
                        : Localized("txtAchievement_" + data.Key, ReadableId(data.Label));
        // The child names must match the ones BuildRows gives the captions.
        row->Find("TxtLabel")->GetComponent<engine::Text>()->SetText(label);
        engine::Text* value = row->Find("TxtValue")->GetComponent<engine::Text>();
        value->SetText(data.Value);
        // Set on each fill because rows are reused, and a finished entry's green would otherwise
        // stay for the next one.
        value->SetColor(data.Done ? Done : L::Accent);
    }
    // Shown after filling, so the previous board's contents do not appear first, and moved behind
    // no sibling.
    if (GameObject* modal = board.Get()) {
        modal->SetActive(true);
        modal->SetAsLastSibling();
    }
}

void GamesServicesOverlay::Close() {
    if (GameObject* modal = board.Get()) modal->SetActive(false);
}

bool GamesServicesOverlay::IsShowing() const {
    // A switched-off parent also counts as not showing, even if the modal itself is still active.
    const GameObject* modal = board.Get();
    return modal != nullptr && modal->ActiveInHierarchy();
}
