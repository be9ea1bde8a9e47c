#include "resilience/SaveReporter.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/progress/GameProgressTracker.h"
#include "resilience/SaveDigest.h"
#include "resilience/SaveJournal.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace resilience {

namespace {

struct ReporterState {
    int Fd = -1;
    std::filesystem::path Folder;
    uint64_t Sequence = 0;
    std::recursive_mutex Lock;
    // What the record in memory held when the game turned it into these bytes, by their hash.
    std::map<std::string, std::string> DigestOfBytes;
};
ReporterState& State() {
    static ReporterState state;
    return state;
}

// One write per line: a pipe delivers up to PIPE_BUF bytes in one piece.
void Send(int fd, const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

int RealRename(const char* from, const char* to) { return ::renameat(AT_FDCWD, from, AT_FDCWD, to); }

// The file or folder an open descriptor stands for.
std::filesystem::path PathOf(int fd) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::filesystem::path(std::string(target, static_cast<size_t>(length))) : std::filesystem::path();
}

// ".usrobs.bin.tmp-123-4" is the next usrobs.bin being written.
std::string TargetOfTemporary(const std::string& name) {
    const size_t tmp = name.rfind(".tmp-");
    if (name.empty() || name[0] != '.' || tmp == std::string::npos) return {};
    return name.substr(1, tmp - 1);
}

} // namespace

void SaveReporter::Start(int reportFd, const std::filesystem::path& dataFolder) {
    ReporterState& state = State();
    std::lock_guard lock(state.Lock);
    state.Fd = reportFd;
    state.Folder = std::filesystem::weakly_canonical(dataFolder);
    // The game serialises on its main thread and a writer thread renames later:
    // the record's digest is taken with the bytes, while memory still matches them.
    engine::SaveWriter::SubmittedForTests = [](const std::filesystem::path& path, const std::string& bytes) {
        if (path.filename() != SaveReporter::RecordFile) return;
        SaveDigest::LiveRun live;
        if (GameProgressTracker* tracker = GameProgressTracker::Active(); tracker != nullptr && tracker->currentProgressData)
            live = {tracker->CurrentGameMode(), tracker->currentProgressData.get()};
        std::string digest = SaveDigest::Of(TilvaroUserData::Instance(), live);
        ReporterState& reporter = State();
        std::lock_guard lock(reporter.Lock);
        reporter.DigestOfBytes[SaveDigest::HashText(bytes)] = std::move(digest);
    };
}

void SaveReporter::ReportProgress(const std::string& what) {
    ReporterState& state = State();
    std::lock_guard lock(state.Lock);
    if (state.Fd >= 0) Send(state.Fd, SaveJournal::ProgressLine(what));
}

void SaveReporter::ReportSync(int fd) {
    ReporterState& state = State();
    std::lock_guard lock(state.Lock);
    if (state.Fd < 0) return;
    const std::filesystem::path path = PathOf(fd);
    if (path == state.Folder) {
        Send(state.Fd, SaveJournal::ProgressLine("sync-folder"));
    } else if (path.parent_path() == state.Folder) {
        const std::string target = TargetOfTemporary(path.filename().string());
        if (!target.empty()) Send(state.Fd, SaveJournal::ProgressLine("sync-" + target));
    }
}

} // namespace resilience

// Every replacement of a file passes here (see SaveReporter).
extern "C" int rename(const char* from, const char* to) noexcept {
    using namespace resilience;
    ReporterState& state = State();
    std::unique_lock lock(state.Lock);
    const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::path(to));
    if (state.Fd < 0 || target.parent_path() != state.Folder) {
        lock.unlock();
        return RealRename(from, to);
    }
    const std::string name = target.filename().string();
    const std::optional<std::string> bytes = engine::FileSystem::ReadAll(from);
    const std::string hash = SaveDigest::HashText(bytes ? *bytes : std::string());
    // What the record in memory held when these bytes were made from it.
    std::string digest = "-";
    if (name == SaveReporter::RecordFile) {
        auto found = state.DigestOfBytes.find(hash);
        if (found != state.DigestOfBytes.end()) digest = found->second;
    }
    const uint64_t sequence = ++state.Sequence;
    Send(state.Fd, SaveJournal::BeginLine(sequence, name, hash, digest));
    const int result = RealRename(from, to);
    const int error = errno;
    Send(state.Fd, SaveJournal::EndLine(sequence, result == 0));
    errno = error;
    return result;
}

// The slow step of every save: the kill points count these reports too, so
// kills land inside writes as often as between them.
extern "C" int fsync(int fd) {
    resilience::SaveReporter::ReportSync(fd);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
