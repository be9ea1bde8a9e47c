/*
 * Runs the game three times over one data folder, each launch killed as soon as the parent sees a
 * named progress report, and reads the save record and the store's file between launches. The
 * launches build on each other: the first leaves a charge without a grant, the second has to pick
 * that charge up, and the third has to leave both earlier purchases alone. State passes between
 * them only through the folder, so the helpers read the files afresh on each call.
 */
#include "engine/core/BoundedJson.h"
#include "engine/platform/FileSystem.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "resilience/KillChild.h"
#include "resilience/SessionDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace resilience {
namespace {

namespace fs = std::filesystem;

// A purchase whose store answer comes late, killed after the store has the
// charge on file and has answered, before the game has begun the grant.
struct LateCase {
    std::string Item;
    std::string ProductId;
    friend void PrintTo(const LateCase& c, std::ostream* os) { *os << c.Item; }
};

class PurchaseKillTest : public ::testing::TestWithParam<LateCase> {
protected:
    // The seed also names the log, so each launch in a test keeps its own. A non-empty `killAt`
    // makes KillChild wait for that report and ignore the report count, and with no spins set the
    // signal follows at once.
    KillChild::Outcome Launch(const std::string& script, const std::string& killAt, uint64_t seed) {
        KillChild::Options options;
        options.Binary = KILL_SESSION_BINARY;
        options.DataFolder = data;
        options.LogFile = work / ("game-" + std::to_string(seed) + ".log");
        options.Seed = seed;
        options.Script = script;
        options.KillAtProgress = killAt;
        return KillChild::Run(options);
    }
    std::unique_ptr<TilvaroUserData> Saved() const {
        return std::move(UserDataHelper::ReadSaveFile(data / UserDataHelper::SaveFileName).Record);
    }
    // Gives 0 when no record can be read, so 0 means "not granted" and "nothing saved" alike; a
    // count of 1 needs a readable record.
    int Bought(const std::string& item) const {
        std::unique_ptr<TilvaroUserData> record = Saved();
        return record ? record->TrackingData.GetShopItemBoughtTimes(item) : 0;
    }
    // The store's purchases charged and not yet confirmed.
    nlohmann::json Pending() const {
        // A missing file is read as "{}", and text that is no object or has no "Pending" also ends
        // as an empty object, so callers can use contains() and empty() directly.
        auto text = engine::FileSystem::ReadAll(data / "local_store.json");
        engine::JsonRead read = engine::ReadBoundedJson(text.value_or("{}"));
        if (!read || !read.Value->is_object() || !read.Value->contains("Pending")) return nlohmann::json::object();
        return (*read.Value)["Pending"];
    }

    testing_support::TempFolder work{"tilvaro-purchase-kill"};
    fs::path data = work / "data";
};

TEST_P(PurchaseKillTest, AKillBetweenALateStoreAnswerAndItsGrantGrantsEachProductExactlyOnceAfterTheRelaunch) {
    const LateCase& c = GetParam();
    fs::create_directories(data);

    KillChild::Outcome killed = Launch("late-purchase:" + c.Item, SessionDriver::AnswerBeforeGrant, 11);
    // Stops the test here, since the later checks mean nothing unless the kill fell at the planned
    // point. The message keeps the last 3000 characters: a log of 5000 is cut from 2000, a shorter
    // one is shown whole.
    ASSERT_TRUE(killed.Killed) << killed.HowItEnded << "\n" << killed.Log.substr(killed.Log.size() > 3000 ? killed.Log.size() - 3000 : 0);
    EXPECT_TRUE(Pending().contains(c.ProductId)) << "the charge is on file: " << Pending().dump();
    EXPECT_EQ(Bought(c.Item), 0) << "nothing granted yet";

    // The next launch is handed the purchase again and grants it; then the player buys another bundle.
    KillChild::Outcome next = Launch("purchase:hammer", "bought:hammer", 12);
    ASSERT_TRUE(next.Killed) << next.HowItEnded << "\n" << next.Log.substr(next.Log.size() > 3000 ? next.Log.size() - 3000 : 0);
    EXPECT_EQ(Bought(c.Item), 1);
    EXPECT_EQ(Bought("hammer"), 1);
    EXPECT_TRUE(Pending().empty()) << Pending().dump();

    // And the launch after that grants neither again.
    KillChild::Outcome third = Launch("purchase:rotate_bundle", "bought:rotate_bundle", 13);
    ASSERT_TRUE(third.Killed) << third.HowItEnded;
    // A purchase granted again on this launch would show here as 2.
    EXPECT_EQ(Bought(c.Item), 1);
    EXPECT_EQ(Bought("hammer"), 1);
    EXPECT_EQ(Bought("rotate_bundle"), 1);
    std::unique_ptr<TilvaroUserData> record = Saved();
    ASSERT_NE(record, nullptr);
    if (c.Item == "small_skip_bundle") EXPECT_EQ(record->SecuredData.GetSkipAdTickets(), 10);
    if (c.Item == "no_ads") EXPECT_TRUE(record->SecuredData.HasBoughtNoAds);
}

// The item becomes the end of the test's name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Store, PurchaseKillTest,
                         ::testing::Values(LateCase{"small_skip_bundle", "game.darvost.quellin.skip_ad_bundle_small"},
                                           LateCase{"no_ads", "game.darvost.quellin.removeads"}),
                         [](const auto& info) { return info.param.Item; });

} // namespace
} // namespace resilience
