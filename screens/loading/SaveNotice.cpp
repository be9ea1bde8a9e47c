/*
 * Turns the outcomes of save writes and of the start-up read into notices for the player. Install
 * routes both hooks here; a failure or a set-aside file goes through ShowOrKeep, which opens a
 * popup or stores the notice in the single waiting slot. Update empties that slot once a screen
 * accepts the notice, and while the failing flag is set it asks the save writer to retry. The flag
 * and the slot are static, so the hooks work without an instance, but waiting notices and timed
 * retries need a live component.
 */
#include "screens/loading/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "foundation/userdata/UserDataHelper.h"
#include "screens/loading/SceneNotice.h"
#include "shell/localization/LocalizationExtentions.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/ui/UIManager.h"

#include <cstdio>
#include <memory>

namespace {
// Used when the language table is not loaded yet or lacks the key.
const char* EnglishOf(std::string_view key) {
    if (key == SaveNotice::FailedKey) return "Your progress could not be saved. The game keeps it and will try again.";
    if (key == SaveNotice::RecoveredKey) return "Your progress is saved again.";
    if (key == SaveNotice::DamagedKey)
        return "Your saved progress was damaged. The game goes on with what it could read and keeps the old file as {0}.";
    // Reached by UnreadableKey, and by any other key not matched above.
    return "Your saved progress could not be read, so the game starts anew. The old file is kept as {0}.";
}
} // namespace

void SaveNotice::Install() {
    engine::SaveWriter::OnOutcome = [](const engine::SaveWriter::Outcome& outcome) { OnOutcome(outcome); };
    UserDataHelper::OnSaveSetAside = [](const std::filesystem::path& keptAs, bool partlyRead) { OnSetAside(keptAs, partlyRead); };
}

void SaveNotice::Uninstall() {
    engine::SaveWriter::OnOutcome = nullptr;
    UserDataHelper::OnSaveSetAside = nullptr;
}

void SaveNotice::OnOutcome(const engine::SaveWriter::Outcome& outcome) {
    if (!outcome.Written) {
        // Only the first failure of a streak is reported; the retries that fail after it stay
        // silent.
        if (failing) return;
        failing = true;
        // Shipped builds write no log: this one line still reaches whoever started the game.
        std::fprintf(stderr, "tilvaro: could not save %s (%s); the progress is kept and saved again later\n",
                     outcome.Path.filename().c_str(), outcome.Problem.c_str());
        ShowOrKeep({FailedKey, {}});
        return;
    }
    // One good write is not enough: while the writer still names a failed path, the failing state
    // and the retries go on.
    if (!failing || !engine::SaveWriter::Shared().FailedPath().empty()) return;
    failing = false;
    std::fprintf(stderr, "tilvaro: the progress is saved again\n");
    // Only the failure waits for a screen; news of the recovery replaces it, also one still open.
    if (waiting && waiting->Key == FailedKey) waiting.reset();
    if (UIManager* manager = UIManager::Instance()) {
        UINotifyPopup* popup = manager->FindGroup<UINotifyPopup>();
        // Other notices use the same popup group, so the text decides whether the open one is the
        // failure notice; a set-aside notice stays open.
        if (popup != nullptr && popup->IsOpen() && popup->uiData && popup->uiData->Text == TextOf({FailedKey, {}}))
            manager->HideUIGroup<UINotifyPopup>();
    }
    auto toast = std::make_shared<UIToastMessage::Data>();
    toast->Message = TextOf({RecoveredKey, {}});
    toast->HideDelay = 2;
    SceneNotice::Open(typeid(UIToastMessage), toast);
}

void SaveNotice::OnSetAside(const std::filesystem::path& keptAs, bool partlyRead) {
    // Only the file name goes into the text, without its folders.
    ShowOrKeep({partlyRead ? DamagedKey : UnreadableKey, keptAs.filename().string()});
}

std::string SaveNotice::TextOf(const Pending& notice) {
    std::string text;
    if (Corvend::LocalizationManager* languages = Corvend::LocalizationManager::Instance())
        text = languages->GetTextWithTag(notice.Key);
    if (text.empty()) text = EnglishOf(notice.Key);
    return Corvend::LocalizationExtentions::Format(text, notice.Value, {});
}

void SaveNotice::ShowOrKeep(Pending notice) {
    // TryShow leaves the notice untouched, so it can still be moved into the slot when no screen
    // takes it.
    if (TryShow(notice)) return;
    // A set-aside file is the more important news; a failure waits behind it.
    if (!waiting || notice.Key != FailedKey) waiting = std::move(notice);
}

bool SaveNotice::TryShow(const Pending& notice) {
    auto data = std::make_shared<UINotifyPopup::Data>();
    data->Text = TextOf(notice);
    return SceneNotice::Open(typeid(UINotifyPopup), data);
}

void SaveNotice::ResetForTests() {
    failing = false;
    waiting.reset();
}

void SaveNotice::Awake() {
    if (GetGameObject().Parent() == nullptr) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

void SaveNotice::Update() {
    if (waiting && TryShow(*waiting)) waiting.reset();
    if (!failing) {
        sinceRetry = 0;
        return;
    }
    sinceRetry += GetRuntime().Time().UnscaledDeltaTime();
    if (sinceRetry < RetrySeconds) return;
    // Starts from zero without carrying the excess: a frame that takes the sum from 4.9 to 5.2
    // retries once, and the next retry is again at least 5 seconds away.
    sinceRetry = 0;
    engine::SaveWriter::Shared().RetryFailed();
}
