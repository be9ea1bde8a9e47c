/*
 * Passes an operator's messages and player state from a JSON file to the game and counts the uses
 * of each message. OpenAsync reads the inbox and the stored counts on a worker, answers with the
 * first batch and starts a chain of checks, each scheduling the next. The static readers touch no
 * members; the results are merged in the continuations, where Take subtracts the counts that Use
 * raises. The last text seen tells a changed file from an unchanged one.
 */
#include "sdk/liveops/LocalKinoaInbox.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/tasks/WorkerPool.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/liveops/InAppMessageJson.h"

#include <algorithm>

namespace sdk {

// An unreadable file leaves Changed false, so Check keeps its old text and tries again next time.
// A missing file counts as empty text: deleting a filled inbox is one change without messages, and
// later looks see none.
LocalKinoaInbox::Snapshot LocalKinoaInbox::Read(const std::string& last) {
    Snapshot snapshot;
    engine::FileReadOptions options;
    options.MaxBytes = MaxInboxBytes;
    engine::FileReadResult file = engine::FileSystem::Read(engine::DataFolder::File(InboxFile), options);
    if (file.State == engine::FileReadResult::Outcome::Missing) file.Bytes.clear();
    else if (!file) {
        // Left alone: the operator's file is never moved or written here.
        engine::Log::Warning(std::string("[LocalKinoa] ") + InboxFile + " is not read: " + file.Problem);
        return snapshot;
    }
    if (file.Bytes == last) return snapshot;
    snapshot.Changed = true;
    snapshot.Text = file.Bytes;
    if (file.Bytes.empty()) return snapshot;
    std::vector<std::string> errors;
    snapshot.Messages = InAppMessageJson::ReadDocument(file.Bytes, errors);
    for (const auto& error : errors) engine::Log::Warning(std::string("[LocalKinoa] ") + InboxFile + ": " + error);
    if (engine::JsonRead read = engine::ReadBoundedJson(file.Bytes); read && read.Value->is_object()) {
        if (auto it = read.Value->find("PlayerState"); it != read.Value->end() && it->is_object()) snapshot.PlayerState = *it;
    }
    return snapshot;
}

// Keeps whole counts above zero; 0, -1 or 1.5 is dropped, and that message starts with nothing
// used.
LocalKinoaInbox::Uses LocalKinoaInbox::ReadUses(engine::JsonDataFile& file) {
    Uses read;
    const engine::JsonDataFile::Result loaded = file.Load();
    if (auto it = loaded.Value.find("Uses"); it != loaded.Value.end() && it->is_object()) {
        for (auto entry = it->begin(); entry != it->end(); ++entry)
            if (entry->is_number_integer() && entry->get<int64_t>() > 0) read.Count[entry.key()] = entry->get<int64_t>();
    }
    if (auto it = loaded.Value.find("AppliedPlayerState"); it != loaded.Value.end() && it->is_string())
        read.AppliedPlayerState = it->get<std::string>();
    return read;
}

void LocalKinoaInbox::StoreUses() {
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [uuid, count] : uses.Count) counts[uuid] = count;
    usesFile->StoreLater({{"Uses", counts}, {"AppliedPlayerState", uses.AppliedPlayerState}});
}

engine::Task<std::vector<InAppMessagePtr>> LocalKinoaInbox::OpenAsync() {
    engine::TaskSource<std::vector<InAppMessagePtr>> result;
    struct Opened {
        Snapshot Inbox;
        Uses Counted;
    };
    std::weak_ptr<LocalKinoaInbox> weak = weak_from_this();
    // The worker shares usesFile rather than the inbox, so it can finish after the inbox is gone;
    // the continuation then answers an empty list instead of leaving the caller waiting.
    auto file = usesFile;
    engine::WorkerPool::Shared()
        .Run<Opened>([file] { return Opened{Read({}), ReadUses(*file)}; })
        .Then([weak, result](const engine::Task<Opened>& task) mutable {
            auto self = weak.lock();
            if (!self || !task.Succeeded()) {
                result.TrySetResult({});
                return;
            }
            self->uses = task.Result().Counted;
            self->opened = true;
            self->lastText = task.Result().Inbox.Text;
            result.TrySetResult(self->Take(task.Result().Inbox));
            if (self->stopped) return;
            self->ApplyPlayerState(task.Result().Inbox);
            self->ScheduleCheck();
        });
    return result.GetTask();
}

std::vector<InAppMessagePtr> LocalKinoaInbox::Take(const Snapshot& snapshot) {
    std::vector<InAppMessagePtr> batch;
    for (const auto& message : snapshot.Messages) {
        const std::string form = InAppMessageJson::Write(message).dump();
        // Noted before the skips below, so Use knows the file's total even for a message that is
        // spent or already handed over.
        if (message.HasEligibilityLimit()) fileActual[message.Uuid] = message.Capping->EligibilityLimit->Actual;
        auto known = delivered.find(message.Uuid);
        if (known != delivered.end() && known->second == form) continue;
        auto copy = std::make_shared<InAppMessage>(message);
        if (copy->HasEligibilityLimit()) {
            const int64_t used = uses.Count.count(message.Uuid) ? uses.Count.at(message.Uuid) : 0;
            const int64_t actual = copy->Capping->EligibilityLimit->Actual;
            // With 3 in the file and 1 used, the copy goes out with 2. With 3 used it is skipped;
            // raising the file's number to 5 changes its form and sends it with 2.
            if (actual <= used) continue;
            copy->SetLocalEligibility(actual - used);
        }
        delivered[message.Uuid] = form;
        batch.push_back(std::move(copy));
    }
    return batch;
}

void LocalKinoaInbox::ApplyPlayerState(const Snapshot& snapshot) {
    if (!snapshot.PlayerState) return;
    const std::string form = snapshot.PlayerState->dump();
    // Only the last applied state is kept, across launches too: a repeat is ignored, but A, then
    // B, then A again applies three times.
    if (form == uses.AppliedPlayerState) return;
    uses.AppliedPlayerState = form;
    StoreUses();
    if (onOperator) onOperator(*snapshot.PlayerState);
}

void LocalKinoaInbox::ScheduleCheck() {
    std::weak_ptr<LocalKinoaInbox> weak = weak_from_this();
    SdkScheduler::After(WatchSeconds, [weak] {
        if (auto self = weak.lock()) self->Check();
    });
}

void LocalKinoaInbox::Check() {
    if (stopped) return;
    if (checking) {
        ScheduleCheck();
        return;
    }
    // One read at a time: the next check is scheduled after this answer is handled, so a slow read
    // delays the chain instead of overlapping it.
    checking = true;
    std::weak_ptr<LocalKinoaInbox> weak = weak_from_this();
    const std::string last = lastText;
    engine::WorkerPool::Shared().Run<Snapshot>([last] { return Read(last); }).Then([weak](const engine::Task<Snapshot>& task) {
        auto self = weak.lock();
        if (!self) return;
        self->checking = false;
        if (self->stopped) return;
        if (task.Succeeded() && task.Result().Changed) {
            self->lastText = task.Result().Text;
            auto batch = self->Take(task.Result());
            if (!batch.empty() && self->onInApp) self->onInApp(batch);
            self->ApplyPlayerState(task.Result());
        }
        self->ScheduleCheck();
    });
}

// Without a limit the default answer is returned and nothing is counted. With total 3 and used 2,
// the use is Processed, the count becomes 3 and 0 are left; the next call is not Processed and
// stores nothing.
KinoaSdk::EligibilityAnswer LocalKinoaInbox::Use(const InAppMessage& message) {
    KinoaSdk::EligibilityAnswer answer;
    if (!message.HasEligibilityLimit()) return answer;
    auto actual = fileActual.find(message.Uuid);
    // A message the inbox never held counts from what it says itself.
    const int64_t total = actual != fileActual.end() ? actual->second : message.Capping->EligibilityLimit->Actual;
    int64_t& used = uses.Count[message.Uuid];
    answer.Processed = total > used;
    if (answer.Processed) {
        ++used;
        StoreUses();
    }
    answer.ActualEligibility = total > used ? total - used : 0;
    // The indexing above may have created a zero entry; it is removed last, because erase ends the
    // life of what the reference names.
    if (used == 0) uses.Count.erase(message.Uuid);
    return answer;
}

} // namespace sdk
