/*
 * Compares the files of a data folder with the saves a journal reports and lists each deviation as
 * text. Check collects file names from the journal and from the earlier folder state, works out
 * which contents each file may hold and matches them by hash. Only a matched file goes on to the
 * reader for its format, so a reading problem is reported for bytes known to be a real save. The
 * matched states end up in Result::Now, which has the form the next call takes as `before`.
 */
#include "resilience/FolderCheck.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesFormat.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "play/progress/GameProgressTracker.h"
#include "resilience/SaveDigest.h"
#include "resilience/SaveReporter.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

namespace resilience {

namespace {

namespace fs = std::filesystem;

// One content a file is allowed to hold, with the words that name it in a problem message.
struct Candidate {
    std::string Label;
    FolderCheck::FileState State;
};

// Gives at most two candidates. The base is the last completed save or, if none completed, what
// the launch found; once a save completes, the found state no longer counts, so an older file
// fails. A save in flight joins the base because the kill may fall on either side of the rename.
// With #1 completed and #2 in flight, both pass; with #2 completed, only #2 does.
std::vector<Candidate> CandidatesFor(const std::string& name, const SaveJournal& journal, const FolderCheck::Files& before) {
    std::vector<Candidate> out;
    if (const SaveReport* last = journal.LastCompleted(name))
        out.push_back({"its last completed save #" + std::to_string(last->Sequence), {last->Hash, last->Digest}});
    else if (auto found = before.find(name); found != before.end())
        out.push_back({"what the launch found", found->second});
    if (const SaveReport* flying = journal.InFlight(name))
        out.push_back({"save #" + std::to_string(flying->Sequence) + " caught in flight", {flying->Hash, flying->Digest}});
    return out;
}

std::string Expected(const std::vector<Candidate>& candidates) {
    std::string text;
    for (const Candidate& candidate : candidates)
        text += (text.empty() ? "" : " or ") + candidate.Label + " (" + candidate.State.Hash + ")";
    return text;
}

void CheckPreferences(const fs::path& path, const std::string& bytes, std::vector<std::string>& problems) {
    std::string reason;
    std::optional<engine::Preferences::Values> values = engine::PreferencesFormat::Read(bytes, reason);
    if (!values) {
        problems.push_back("prefs.json does not read: " + reason);
        return;
    }
    // Parsing alone would accept a value the reader drops or alters; writing the values again and
    // comparing bytes shows such a loss.
    if (engine::PreferencesFormat::Write(*values) != bytes)
        problems.push_back("prefs.json does not read back to the bytes it was saved as");
    engine::Preferences store;
    if (!store.Load(path)) problems.push_back("the preferences store refuses prefs.json");
}

// The hash has already matched, so this tests the reader: the record loaded from those bytes must
// give the digest noted when the game saved.
void CheckRecord(const fs::path& path, const Candidate& matched, std::vector<std::string>& problems) {
    UserDataHelper::ReadResult read = UserDataHelper::ReadSaveFile(path);
    // An outcome other than Loaded fails even if a record came with it.
    if (read.State != UserDataHelper::ReadResult::Outcome::Loaded || !read.Record) {
        problems.push_back("usrobs.bin does not load cleanly: " + read.Problem);
        return;
    }
    const std::string loaded = SaveDigest::Of(*read.Record);
    // "-" means no digest was noted for this state, so a clean load is all that can be asked.
    if (matched.State.Digest != "-" && loaded != matched.State.Digest)
        problems.push_back("usrobs.bin holds " + matched.Label + " but reads back as\n  " + loaded +
                           "\nwhile the game held\n  " + matched.State.Digest);
}

} // namespace

// The tag may stand anywhere in the name: "usrobs.bin.damaged-1" matches through ".damaged-".
bool FolderCheck::IsSetAside(const std::string& fileName) {
    // An older save kept aside as "superseded" is no loss: the current one holds the newer record.
    for (const char* tag : {".unreadable-", ".damaged-", ".aside-"})
        if (fileName.find(tag) != std::string::npos) return true;
    return false;
}

FolderCheck::Result FolderCheck::Check(const fs::path& folder, const SaveJournal& journal, const Files& before) {
    Result result;
    std::vector<std::string>& problems = result.Problems;
    for (const std::string& line : journal.BadLines()) problems.push_back("unreadable report line: " + line);

    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop here instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (IsSetAside(entry.path().filename().string()))
            problems.push_back(entry.path().filename().string() + " was set aside as unreadable");

    // The set makes a file known to both sources be checked once. A file on disk that neither
    // source names is not examined beyond the tag test above.
    std::set<std::string> names;
    for (const std::string& name : journal.Files()) names.insert(name);
    for (const auto& [name, state] : before) names.insert(name);
    GameProgressTracker::InstallCodec();

    for (const std::string& name : names) {
        const fs::path path = folder / name;
        const std::vector<Candidate> candidates = CandidatesFor(name, journal, before);
        const std::optional<std::string> bytes = engine::FileSystem::ReadAll(path);
        if (!bytes) {
            // A missing file is a loss only if some content was there before. A first save caught
            // in flight may never have reached its final name.
            const bool completedBefore = journal.LastCompleted(name) != nullptr || before.count(name) > 0;
            if (completedBefore) problems.push_back(name + " is gone; it should hold " + Expected(candidates));
            continue;
        }
        const std::string hash = SaveDigest::HashText(*bytes);
        const Candidate* matched = nullptr;
        // The loop runs to the end, so if both candidates have the same bytes the save in flight
        // wins, and its digest is the one compared.
        for (const Candidate& candidate : candidates)
            if (candidate.State.Hash == hash) matched = &candidate;
        if (matched == nullptr) {
            problems.push_back(name + " holds bytes (" + hash + ") of no save it may hold; expected " +
                               (candidates.empty() ? std::string("nothing") : Expected(candidates)));
            continue;
        }
        // Reached only by matched files: a missing or foreign one gets no entry, so it gives the
        // next check no base.
        result.Now[name] = matched->State;
        // This test comes before the general .json one, so prefs.json gets the stricter check and
        // not just a parse.
        if (name == PreferencesFile) CheckPreferences(path, *bytes, problems);
        else if (name == SaveReporter::RecordFile) CheckRecord(path, *matched, problems);
        else if (path.extension() == ".json" && nlohmann::json::parse(*bytes, nullptr, false).is_discarded())
            problems.push_back(name + " is not JSON");
    }
    return result;
}

} // namespace resilience
