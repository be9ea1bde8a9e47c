#include "engine/platform/FileSystem.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "resilience/EarlierVersion.h"
#include "resilience/FolderCheck.h"
#include "resilience/KillChild.h"
#include "resilience/RestoreCheck.h"
#include "resilience/SaveDigest.h"
#include "resilience/SessionDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace resilience {
namespace {

namespace fs = std::filesystem;

// `make resilience` asks for ten times as many through the environment.
int Scale() {
    const char* text = std::getenv("TILVARO_KILL_SCALE");
    const int asked = text != nullptr ? std::atoi(text) : 0;
    return asked > 0 ? asked : 1;
}
// A kill follows the k-th progress report, k drawn from 0 (during start-up)
// to this; a save sends about four (sync of the new bytes, begun, completed,
// sync of the folder), so kills fall inside saves as well as between them.
constexpr size_t ReportsPerLaunch = 100;
// Then the parent spins up to this many times more: about as long as a sync takes.
constexpr uint64_t MaxSpin = 200'000;

// The end of what the game wrote, without its info lines and with long lines cut.
std::string Tail(const std::string& log, size_t lines = 30) {
    std::vector<std::string> kept;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        if (!line.starts_with("info:")) kept.push_back(line.size() > 300 ? line.substr(0, 300) + "..." : line);
        start = end + 1;
    }
    std::string text = "--- the game's last lines:";
    for (size_t i = kept.size() > lines ? kept.size() - lines : 0; i < kept.size(); ++i) text += "\n" + kept[i];
    return text;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += "\n- " + problem;
    return text;
}

// The temporary files of unfinished writes: ".<file>.tmp-<pid>-<n>", by the file they were to replace.
std::vector<std::pair<std::string, int>> TemporariesIn(const fs::path& folder) {
    std::vector<std::pair<std::string, int>> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const size_t tmp = name.rfind(".tmp-");
        if (name.empty() || name[0] != '.' || tmp == std::string::npos) continue;
        found.emplace_back(name.substr(1, tmp - 1), std::atoi(name.c_str() + tmp + 5));
    }
    return found;
}

// A launch that has replaced a file has no business leaving the unfinished
// writes of that file by earlier, killed launches lying about.
std::vector<std::string> StaleTemporaries(const fs::path& folder, const SaveJournal& journal, int pid) {
    std::vector<std::string> problems;
    for (const auto& [target, writer] : TemporariesIn(folder))
        if (writer != pid && journal.LastCompleted(target) != nullptr)
            problems.push_back("an unfinished write of " + target + " by the earlier launch " + std::to_string(writer) +
                               " is still there after this launch saved " + target);
    return problems;
}

// One data folder, launched and killed again and again; after each kill the
// folder is checked as the kill left it, and the next launch runs here on a
// copy, so the following kill goes on from the folder exactly as it was.
class KillFixture {
public:
    struct Stats {
        int Kills = 0;
        size_t Saves = 0;
        size_t InWrite = 0;
        size_t InRename = 0;
        Stats& operator+=(const Stats& other) {
            Kills += other.Kills;
            Saves += other.Saves;
            InWrite += other.InWrite;
            InRename += other.InRename;
            return *this;
        }
    };

    explicit KillFixture(uint64_t drawSeed) : draws(drawSeed) { fs::create_directories(data); }

    const fs::path& Data() const { return data; }
    const fs::path& LaunchFolder() const { return launch; }
    // The journal of the launch last killed.
    const SaveJournal& Journal() const { return journal; }
    // What the folder holds before the first launch.
    void Found(FolderCheck::Files files) { this->files = std::move(files); }

    // Launches, kills after `afterReports` reports and checks.
    void KillAndCheck(uint64_t seed, size_t afterReports, const RestoreCheck::AfterLaunch& afterLaunch = {}) {
        KillChild::Options options;
        options.Binary = KILL_SESSION_BINARY;
        options.DataFolder = data;
        options.LogFile = work / "game.log";
        options.Seed = seed;
        options.KillAfterReports = afterReports;
        options.SpinIterations = std::uniform_int_distribution<uint64_t>(0, MaxSpin)(draws);
        const std::string where = "kill " + std::to_string(stats.Kills) + " (seed " + std::to_string(seed) +
                                  ", after report " + std::to_string(afterReports) + " + " +
                                  std::to_string(options.SpinIterations) + " spins)";

        KillChild::Outcome outcome = KillChild::Run(options);
        ++stats.Kills;
        EXPECT_TRUE(outcome.Killed) << where << ": the game was not killed as planned but " << outcome.HowItEnded
                                    << "\n" << Tail(outcome.Log);
        stats.Saves += outcome.Journal.CompletedCount();
        for (const std::string& name : outcome.Journal.Files()) stats.InRename += outcome.Journal.InFlight(name) ? 1 : 0;
        // A write the kill cut short leaves its temporary file behind.
        for (const auto& [target, writer] : TemporariesIn(data)) stats.InWrite += writer == outcome.Pid ? 1 : 0;
        const std::vector<std::string> stale = StaleTemporaries(data, outcome.Journal, outcome.Pid);
        EXPECT_TRUE(stale.empty()) << where << ":" << Joined(stale);

        FolderCheck::Result folder = FolderCheck::Check(data, outcome.Journal, files);
        EXPECT_TRUE(folder.Ok()) << where << ":" << Joined(folder.Problems) << "\n" << Tail(outcome.Log);
        files = folder.Now;

        journal = std::move(outcome.Journal);
        fs::remove_all(launch);
        fs::copy(data, launch, fs::copy_options::recursive);
        const std::vector<std::string> restore = RestoreCheck::Check(launch, afterLaunch);
        EXPECT_TRUE(restore.empty()) << where << ", the next launch:" << Joined(restore) << "\n" << Tail(outcome.Log);
    }

    size_t DrawReport() { return std::uniform_int_distribution<size_t>(0, ReportsPerLaunch)(draws); }
    const Stats& Totals() const { return stats; }

private:
    testing_support::TempFolder work{"tilvaro-kill"};
    fs::path data = work / "data";
    fs::path launch = work / "launch";
    std::mt19937_64 draws;
    FolderCheck::Files files;
    SaveJournal journal;
    Stats stats;
};

void Report(const char* what, int part, const KillFixture::Stats& stats) {
    ::testing::Test::RecordProperty("kills", stats.Kills);
    ::testing::Test::RecordProperty("completed_saves", static_cast<int>(stats.Saves));
    ::testing::Test::RecordProperty("kills_in_a_write", static_cast<int>(stats.InWrite));
    ::testing::Test::RecordProperty("kills_in_a_rename", static_cast<int>(stats.InRename));
    std::printf("%s %d: %d kills over %zu completed saves; %zu in a write, %zu in a rename\n", what, part, stats.Kills,
                stats.Saves, stats.InWrite, stats.InRename);
}

// ---------------------------------------------------------------- a new player

constexpr int Chains = 8;
constexpr int KillsPerChain = 10;

class KillTest : public ::testing::TestWithParam<int> {};

TEST_P(KillTest, EveryKillLeavesTheLastCompletedSaveWholeAndTheRunResumable) {
    const int chain = GetParam();
    KillFixture fixture(0x6b696c6cu + static_cast<uint64_t>(chain));
    const int kills = KillsPerChain * Scale();
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        SCOPED_TRACE("chain " + std::to_string(chain));
        fixture.KillAndCheck(static_cast<uint64_t>(chain) * 100000 + static_cast<uint64_t>(kill) + 1, fixture.DrawReport());
    }
    Report("chain", chain, fixture.Totals());
}

INSTANTIATE_TEST_SUITE_P(Chains, KillTest, ::testing::Range(0, Chains));

// ---------------------------------------------------------------- a player of an earlier version

// Each round starts from a folder as an earlier version left it. The first
// launch is killed at report 0, 1, 2, ... in turn across the rounds, so every
// step of the takeover is cut once; a second launch is killed at a drawn
// report. After each kill nothing of the earlier version may be lost or doubled.
constexpr int TakeoverShards = 2;
constexpr int RoundsPerShard = 5;

class TakeoverKillTest : public ::testing::TestWithParam<int> {};

// The older file may only go once the current save holds its player.
std::vector<std::string> OlderFileKeptUntilTakenOver(const fs::path& folder) {
    std::error_code error;
    if (fs::exists(folder / UserDataHelper::OlderSaveFileName, error)) return {};
    UserDataHelper::ReadResult read = UserDataHelper::ReadSaveFile(folder / UserDataHelper::SaveFileName);
    if (read.Record && read.Record->UserId == EarlierVersion::PlayerId) return {};
    return {"usr.bin is gone but usrobs.bin does not hold its player"};
}

TEST_P(TakeoverKillTest, AKilledTakeoverIsFinishedByTheNextLaunchWithNothingLostOrDoubled) {
    const int shard = GetParam();
    const int rounds = RoundsPerShard * Scale();
    KillFixture::Stats totals;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        const size_t cut = static_cast<size_t>(shard + TakeoverShards * round);
        SCOPED_TRACE("takeover cut at report " + std::to_string(cut));
        KillFixture fixture(0x74616b65u + static_cast<uint64_t>(cut));
        EarlierVersion::Write(fixture.Data());
        FolderCheck::Files found;
        found[FolderCheck::PreferencesFile] = {
            SaveDigest::HashText(engine::FileSystem::ReadAll(fixture.Data() / FolderCheck::PreferencesFile).value_or("")), "-"};
        fixture.Found(found);

        // Once a session has started, it may have spent or bought.
        bool played = false;
        for (int launch = 0; launch < 2 && !HasFailure(); ++launch) {
            const uint64_t seed = 900000 + cut * 10 + static_cast<uint64_t>(launch);
            fixture.KillAndCheck(seed, launch == 0 ? cut : fixture.DrawReport(),
                                 [&](const TilvaroUserData& record, std::vector<std::string>& problems) {
                                     played = played || fixture.Journal().Saw(SessionDriver::SessionStarted);
                                     for (std::string& problem :
                                          EarlierVersion::CheckTakenOver(record, fixture.LaunchFolder(), played))
                                         problems.push_back(std::move(problem));
                                 });
            const std::vector<std::string> kept = OlderFileKeptUntilTakenOver(fixture.Data());
            EXPECT_TRUE(kept.empty()) << Joined(kept);
        }
        totals += fixture.Totals();
    }
    Report("takeover shard", shard, totals);
}

INSTANTIATE_TEST_SUITE_P(Shards, TakeoverKillTest, ::testing::Range(0, TakeoverShards));

} // namespace
} // namespace resilience
