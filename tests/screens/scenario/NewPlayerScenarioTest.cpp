#include "PlaySession.h"

#include "engine/ui/Text.h"
#include "foundation/SkillButtonID.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/boosters/SkillButton.h"

#include <fstream>

namespace scenario {
namespace {

using Id = SkillButtonID;

// A new player's first minutes: the stock of boosters the shipped defaults give,
// and which booster buttons a run shows.
class NewPlayerScenarioTest : public PlaySession {
protected:
    SkillButton* Button(Id id) {
        for (SkillButton* button : Runtime().FindObjectsOfType<SkillButton>(engine::Inactive::Include))
            if (button->SkillID == id) return button;
        return nullptr;
    }
    void ToClassic() {
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
        ASSERT_NO_FATAL_FAILURE(PlayClassic());
    }
};

TEST_F(NewPlayerScenarioTest, ANewPlayerHasTheShippedBoostersAndTheShakeOnlyWhenTheRemoteListNamesIt) {
    // A first launch, through the tutorial, with no remote values published.
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_TRUE(StepUntil([this] { return At(Tutorial); }, 4)) << DescribeScreen();
    const auto hand = TutorialHandPath();
    ASSERT_TRUE(hand.has_value()) << DescribeScreen();
    for (int step = 0; step < 2; ++step) {
        Pointer().DragAt(hand->first, hand->second, 6);
        StepSeconds(2.5);
    }
    ASSERT_TRUE(TapLabel("OK"));
    ASSERT_NO_FATAL_FAILURE(ToClassic());

    for (Id id : {Id::UNDO, Id::REROLL, Id::ROTATE, Id::BREAK}) {
        EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetBoosterAmount(id), 2) << static_cast<int>(id);
        SkillButton* button = Button(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(button->txtAmount.Get()->GetText(), "2") << "the badge shows the stock";
    }
    // The shake is no button of the default list.
    ASSERT_NE(Button(Id::SHAKE), nullptr);
    EXPECT_FALSE(Button(Id::SHAKE)->GetGameObject().ActiveInHierarchy());

    // The next save writes the stock; the next launch reads it.
    const std::optional<Placement> move = Greedy();
    ASSERT_TRUE(move.has_value());
    Drop(*move);
    StepSeconds(1.2);
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    for (Id id : {Id::UNDO, Id::REROLL, Id::ROTATE, Id::BREAK, Id::SHAKE})
        EXPECT_EQ(saved->SecuredData.GetBoosterAmount(id), 2) << static_cast<int>(id);

    // An operator lists the shake: from the next launch on its button shows.
    Close();
    std::ofstream(folder.Path() / "remote_config.json")
        << R"({"BoostersInUse": "[{\"Id\":\"UNDO\"},{\"Id\":\"REROLL\"},{\"Id\":\"ROTATE\"},{\"Id\":\"BREAK\"},{\"Id\":\"SHAKE\"}]"})";
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(ToClassic());
    ASSERT_NE(Button(Id::SHAKE), nullptr);
    EXPECT_TRUE(Button(Id::SHAKE)->GetGameObject().ActiveInHierarchy());
}

} // namespace
} // namespace scenario
