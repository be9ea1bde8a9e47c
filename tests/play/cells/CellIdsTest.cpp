/*
 * Checks the mappings from block ids and skill button ids to their texts, and the random colour
 * tags that plain blocks get. The mapping tests are tables in which a row states the full answer
 * for one id or name. The tag tests gather many seeded draws into a set and compare it with the
 * whole expected range, so a missing colour fails as well as one out of range. Design data placed
 * in the active scene sets the colour limit, and the tile test reaches the same draw through
 * SetBlockID.
 */
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "foundation/design/DesignData.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/SkillButtonIdUtils.h"
#include "play/levels/GemDesignIds.h"
#include "play/shapes/BlockTile.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cells_tests {
namespace {

// One id with the expected answer of each group check. The groups overlap, so the flags are set
// independently: Ruby is both gem and special, while Hive is special, has its own visual and is
// invulnerable. An empty DesignId means that the id has no design name.
struct GroupCase {
    BlockID Id;
    bool Gem, Special, OwnVisual, Invulnerable, CarriesMarker;
    const char* DesignId;
};

class BlockGroupsTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(BlockGroupsTest, MembershipAndDesignName) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(BlockIdUtils::IsGem(c.Id), c.Gem);
    EXPECT_EQ(BlockIdUtils::IsSpecialBlock(c.Id), c.Special);
    EXPECT_EQ(BlockIdUtils::IsUseSpecialVisual(c.Id), c.OwnVisual);
    EXPECT_EQ(BlockIdUtils::IsInvulnerableBlock(c.Id), c.Invulnerable);
    EXPECT_EQ(BlockIdUtils::IsScoreMultiplierActiveableBlocks(c.Id), c.CarriesMarker);
    EXPECT_EQ(BlockIdUtils::ToGemDesignId(c.Id), c.DesignId);
}

using enum BlockID;
// RubyC and RubyR share the design name of Ruby, so the name alone cannot tell the three apart.
// Pearl counts as a gem and still has no design name. Block is the one row that can carry a
// marker. Rows are written by hand, so a new id is covered only once it gets its own.
INSTANTIATE_TEST_SUITE_P(EveryId, BlockGroupsTest,
                         ::testing::Values(GroupCase{Empty, false, false, false, false, false, ""},
                                           GroupCase{Block, false, false, false, false, true, ""},
                                           GroupCase{Sapphire, true, true, false, false, false, "GemPurple"},
                                           GroupCase{Gold, true, true, false, false, false, "GemYellow"},
                                           GroupCase{Ruby, true, true, false, false, false, "GemRed"},
                                           GroupCase{RubyC, true, true, false, false, false, "GemRed"},
                                           GroupCase{RubyR, true, true, false, false, false, "GemRed"},
                                           GroupCase{Diamond, true, true, false, false, false, "GemBlue"},
                                           GroupCase{Pearl, true, true, false, false, false, ""},
                                           GroupCase{BlockCollect, false, true, false, false, false, ""},
                                           GroupCase{TimeBomb, false, true, true, false, false, ""},
                                           GroupCase{Star, false, true, true, false, false, ""},
                                           GroupCase{Hive, false, true, true, true, false, ""}));

TEST(GemDesignIds, DesignNamesReadBackAsTheirGem) {
    // Text that matches no design name falls back to Block. Matching is case sensitive, so gemred
    // gives Block, and so does Sapphire, which is the name of the id and not its design name. Both
    // converters must give the same answer for every row.
    const std::pair<const char*, BlockID> cases[] = {
        {"GemPurple", Sapphire}, {"GemYellow", Gold}, {"GemRed", Ruby}, {"GemBlue", Diamond},
        {"GemGreen", Block},     {"", Block},         {"gemred", Block}, {"Sapphire", Block},
    };
    for (const auto& [text, id] : cases) {
        EXPECT_EQ(BlockIdUtils::ToBlockID(text), id) << text;
        EXPECT_EQ(GemDesignIds::ToBlockID(text), id) << text;
    }
}

TEST(SkillButtonIdUtils, NamesAndAnalyticsIds) {
    // BREAK goes by hammer in both texts, so they cannot be derived from the enumerator's name.
    // The last row casts a number outside the named ids and expects fixed fallback texts.
    const std::tuple<SkillButtonID, const char*, const char*> cases[] = {
        {SkillButtonID::UNDO, "Undo", "booster_undo"},
        {SkillButtonID::REROLL, "Reroll", "booster_reroll"},
        {SkillButtonID::ROTATE, "Rotate", "booster_rotate"},
        {SkillButtonID::BREAK, "Hammer", "booster_hammer"},
        {SkillButtonID::SHAKE, "Shake", "booster_shake"},
        {static_cast<SkillButtonID>(9), "Unknown", "unknown_skill_id"},
    };
    for (const auto& [id, name, analytics] : cases) {
        EXPECT_EQ(SkillButtonIdUtils::GetSkillName(id), name);
        EXPECT_EQ(SkillButtonIdUtils::GetAnalyticsId(id), analytics);
    }
}

// The colours a plain block's tag is drawn from, over many draws.
class SpriteTagTest : public ::testing::Test {
protected:
    // The scene starts without design data, and Design needs an active scene to create its object
    // in.
    SpriteTagTest() { driver.LoadEmptyScene("Tags"); }

    std::set<std::string> Draws(int count = 400) {
        // Reseeding on each call makes the draws repeatable. If seven colours are equally likely,
        // 400 draws miss a given one with a chance of 6/7 to the power 400, so the set is complete
        // for all practical purposes.
        engine::Random::Shared().Seed(11);
        std::set<std::string> seen;
        for (int i = 0; i < count; ++i) seen.insert(BlockIdUtils::ToBlockSpriteTag(BlockID::Block));
        return seen;
    }
    // Both ends are included: Colours(1, 3) holds Block1, Block2 and Block3.
    static std::set<std::string> Colours(int first, int last) {
        std::set<std::string> out;
        for (int n = first; n <= last; ++n) out.insert("Block" + std::to_string(n));
        return out;
    }
    // Creates a new object on every call and does not change an earlier one, so a test calls it
    // once at most.
    void Design(int maxColor) {
        auto& design = driver.Runtime.Scenes().ActiveScene()->CreateObject("Design").AddComponent<Design::DesignData>();
        design.BlockColorConfig.MaxColor = maxColor;
    }

    testing_support::FrameDriver driver;
};

TEST_F(SpriteTagTest, PlainBlocksDrawAColourBelowTheLimit) {
    EXPECT_EQ(Draws(), Colours(1, 7)) << "without design data";
    // The limit is itself the highest colour drawn: 6 takes Block7 out of the set and keeps
    // Block6. The check without design data has to come first, because the object stays in the
    // scene.
    Design(6);
    EXPECT_EQ(Draws(), Colours(1, 6));
}

TEST_F(SpriteTagTest, TheColourLimitIsKeptInRange) {
    // A limit of 0 would leave nothing to draw from, so it counts as 1 and every draw gives
    // Block1.
    Design(0);
    EXPECT_EQ(Draws(), Colours(1, 1));
}

TEST_F(SpriteTagTest, OtherContentsUseTheirName) {
    EXPECT_EQ(BlockIdUtils::ToBlockSpriteTag(Gold), "Gold");
    EXPECT_EQ(BlockIdUtils::ToBlockSpriteTag(TimeBomb), "TimeBomb");
    EXPECT_EQ(BlockIdUtils::ToBlockSpriteTag(Empty), "Empty");
}

TEST_F(SpriteTagTest, ColourIdsOutsideTheSetDrawOne) {
    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(BlockIdUtils::GetNormalBlockSpriteTagOfColorId(id), "Block" + std::to_string(id));
    // The fallback draws from 1 to 6, although 7 is accepted when asked for directly and the scene
    // has no design data to lower the range.
    engine::Random::Shared().Seed(3);
    std::set<std::string> seen;
    for (int id : {0, 8, -1, 100})
        for (int i = 0; i < 100; ++i) seen.insert(BlockIdUtils::GetNormalBlockSpriteTagOfColorId(id));
    EXPECT_EQ(seen, Colours(1, 6));
}

TEST_F(SpriteTagTest, ATileTakesTheTagOfItsContent) {
    Design(3);
    auto& tile = driver.Runtime.Scenes().ActiveScene()->CreateObject("Tile").AddComponent<BlockTile>();
    tile.SetBlockID(Sapphire);
    EXPECT_EQ(tile.BlockSpriteId(), "Sapphire");
    engine::Random::Shared().Seed(5);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // Setting plain content draws a new tag each time, even when the tile already holds Block,
        // so one tile is enough to collect all three colours.
        tile.SetBlockID(Block);
        seen.insert(tile.BlockSpriteId());
    }
    EXPECT_EQ(seen, Colours(1, 3));
    EXPECT_EQ(tile.GetBlockID(), Block);
}

} // namespace
} // namespace cells_tests
