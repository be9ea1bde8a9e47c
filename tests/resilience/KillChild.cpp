#include "resilience/KillChild.h"

#include "services/InternetChecker.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace resilience {

namespace {

// The descriptor the child finds its report pipe on.
constexpr int ReportFd = 3;
// A child that reports nothing for this long is stuck; a failure, not a kill point.
constexpr int StuckMilliseconds = 120000;
// Nothing listens on the discard port here: a connection is refused at once.
constexpr std::string_view UnreachableProxy = "http://127.0.0.1:9";

std::string ReadLog(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Ending(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended with wait status " + std::to_string(status);
}

// The extra work between the counted report and the kill; volatile so it is not optimised away.
void Spin(uint64_t iterations) {
    volatile uint64_t sink = 0;
    for (uint64_t i = 0; i < iterations; ++i) sink = sink * 6364136223846793005ull + i;
}

// A proxy setting of libcurl's (http_proxy, HTTPS_PROXY, no_proxy, ...), in any case.
bool IsProxyVariable(std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    if (name.size() < 6) return false;
    std::string tail(name.substr(name.size() - 6));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == "_proxy";
}

// The environment with the child's own display and sound settings, every web
// request of the game (the trusted clock's among them) sent to a proxy on a
// closed port of this machine, so it fails at once and never leaves it, and
// the connection probe kept on this machine.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> out;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view text(*entry);
        if (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=") ||
            text.starts_with("SDL_VIDEODRIVER=") || text.starts_with("SDL_AUDIODRIVER=") || IsProxyVariable(text) ||
            text.starts_with(std::string(InternetChecker::ProbeAddressVariable) + "="))
            continue;
        out.emplace_back(text);
    }
    out.emplace_back(std::string(InternetChecker::ProbeAddressVariable) + "=127.0.0.1");
    out.emplace_back("SDL_VIDEODRIVER=dummy");
    out.emplace_back("SDL_AUDIODRIVER=dummy");
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy"})
        out.emplace_back(std::string(name) + "=" + std::string(UnreachableProxy));
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

KillChild::Outcome KillChild::Run(const Options& options) {
    Outcome outcome;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        outcome.HowItEnded = std::string("no pipe: ") + std::strerror(errno);
        return outcome;
    }
    std::vector<std::string> args{options.Binary.string(),
                                  "--data-dir",
                                  options.DataFolder.string(),
                                  "--report-fd",
                                  std::to_string(ReportFd),
                                  "--seed",
                                  std::to_string(options.Seed),
                                  "--max-frames",
                                  std::to_string(options.MaxFrames)};
    if (!options.Script.empty()) {
        args.emplace_back("--script");
        args.push_back(options.Script);
    }
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], ReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.LogFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        outcome.HowItEnded = std::string("could not start: ") + std::strerror(spawned);
        return outcome;
    }

    outcome.Pid = static_cast<int>(pid);
    bool killSent = false;
    char buffer[4096];
    while (true) {
        const bool due = options.KillAtProgress.empty() ? outcome.Journal.ReportCount() >= options.KillAfterReports
                                                        : outcome.Journal.Saw(options.KillAtProgress);
        if (!killSent && due) {
            Spin(options.SpinIterations);
            ::kill(pid, SIGKILL);
            killSent = true;
        }
        pollfd watch{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&watch, 1, StuckMilliseconds);
        if (ready == 0 && !killSent) {
            ::kill(pid, SIGKILL);
            killSent = true;
            outcome.HowItEnded = "stuck: no report for " + std::to_string(StuckMilliseconds / 1000) + " s; ";
            continue;
        }
        if (ready < 0 && errno == EINTR) continue;
        const ssize_t count = ::read(pipeFds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break; // every writer is gone: the child has ended
        outcome.Journal.Feed(std::string_view(buffer, static_cast<size_t>(count)));
    }
    ::close(pipeFds[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool stuck = !outcome.HowItEnded.empty();
    outcome.Killed = killSent && !stuck && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.HowItEnded += Ending(status);
    outcome.Log = ReadLog(options.LogFile);
    return outcome;
}

} // namespace resilience
