/*
 * Checks the goal widgets one at a time: the countdown widgets, which show how much is still
 * missing, and the strip's score and collect widgets. Countdown widgets are put together by hand
 * on the fixture's canvas, while the others come from starting a puzzle. Each is filled through
 * SetData, which must leave the number alone when the goal is of a kind the widget does not take,
 * and then changed through UpdateValue, which sets the shown value outright.
 */
#include "GoalPanelFixture.h"

#include "engine/ui/Image.h"
#include "play/levels/ScoreModeConfig.h"
#include "screens/goalpanel/CollectStarRequirements.h"
#include "screens/goalpanel/GemsRequirements.h"
#include "screens/goalpanel/LadyBugRequirements.h"
#include "screens/goalpanel/RemoveBlocksRequirements.h"
#include "screens/goalpanel/TimeBombRequirements.h"

#include <functional>
#include <memory>

namespace goalpanel_tests {
namespace {

class RequirementWidgetsTest : public GoalPanelFixture {
protected:
    // A countdown widget with its icon and amount text, as a scene would lay it out.
    template <class T>
    T& Countdown() {
        engine::GameObject& root = canvasObject->CreateChild("Countdown");
        T& widget = root.template AddComponent<T>();
        widget.icon = &root.CreateChild("Icon").AddComponent<engine::Image>();
        widget.txtAmount = &root.CreateChild("Amount").AddComponent<engine::Text>();
        // The dash is a text no accepted goal produces, so a refused goal can be told from an
        // accepted one with an amount of 0.
        widget.txtAmount->SetText("-");
        return widget;
    }
};

TEST_F(RequirementWidgetsTest, CountdownWidgetsShowWhatIsStillMissing) {
    LevelDesign::CollectStarModeConfig stars;
    stars.AmountRequired = 7;
    LevelDesign::GemConfig gem;
    gem.Id = "GemBlue";
    gem.Amount = 4;
    LevelDesign::LadyBugConfig bug;
    bug.Id = "LadyBug";
    bug.Amount = 3;
    // The puzzle maker is a temporary, so its configuration is copied into a local that outlives
    // it; the cases below keep the address of that local. The amounts {3, 2} add up to the 5
    // expected there.
    const LevelDesign::RemoveBlockModeConfig blocks = PuzzleMaker().RemoveBlocks({3, 2}).Row.RemoveBlockModeConfig.value();
    const LevelDesign::TimeBombModeConfig bombs = PuzzleMaker().Bombs(6, 2).Row.TimeBombModeConfig.value();
    // This configuration serves as the goal of the wrong kind, which the countdown widgets have to
    // refuse.
    const LevelDesign::ScoreModeConfig score;

    struct Case {
        const char* Name;
        // A function rather than a widget, because each case needs two fresh ones: the first for
        // the refusals, the second for the accepted goal.
        std::function<CountdownRequirements&()> Make;
        // Points at a local of the test, which has to stay alive for the whole loop.
        const LevelDesign::ModeConfigData* Accepted;
        int Initial;
        const char* Icon;
    };
    const Case cases[] = {
        {"stars", [&]() -> CountdownRequirements& { return Countdown<CollectStarRequirements>(); }, &stars, 7, "star"},
        {"gems", [&]() -> CountdownRequirements& { return Countdown<GemsRequirements>(); }, &gem, 4, "gem_blue"},
        {"lady bugs", [&]() -> CountdownRequirements& { return Countdown<LadyBugRequirements>(); }, &bug, 3, "lady_bug"},
        {"remove blocks", [&]() -> CountdownRequirements& { return Countdown<RemoveBlocksRequirements>(); }, &blocks, 5,
         "remove_block_3"},
        // Any collect goal fills the bomb widget.
        {"bombs", [&]() -> CountdownRequirements& { return Countdown<TimeBombRequirements>(); }, &stars, 7, "time_bomb"},
        {"bombs of bombs", [&]() -> CountdownRequirements& { return Countdown<TimeBombRequirements>(); }, &bombs, 2,
         "time_bomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CountdownRequirements& refused = c.Make();
        // Both a goal of another kind and a null pointer must leave the dash and the value 0 in
        // place.
        refused.SetData(&score);
        refused.SetData(nullptr);
        EXPECT_EQ(refused.txtAmount->GetText(), "-");
        EXPECT_EQ(refused.CurrentValue, 0);

        CountdownRequirements& widget = c.Make();
        widget.SetData(c.Accepted);
        EXPECT_EQ(widget.CurrentValue, c.Initial);
        EXPECT_EQ(widget.txtAmount->GetText(), std::to_string(c.Initial));
        EXPECT_EQ(widget.icon->GetSprite(), engine::Sprite::Named(c.Icon));
        // The argument is the amount still missing, not a step down: a widget started at 7 shows 1
        // after this call.
        widget.UpdateValue(1);
        EXPECT_EQ(widget.txtAmount->GetText(), "1");
        // Below zero both the stored value and the text are held at 0, so a goal overshot by 4
        // reads as nothing missing.
        widget.UpdateValue(-4);
        EXPECT_EQ(widget.CurrentValue, 0);
        EXPECT_EQ(widget.txtAmount->GetText(), "0");
        EXPECT_EQ(widget.IconPosition().x, widget.icon->GetTransform().Position().x);
    }
    // The remove-blocks icon is set even from a goal it does not take.
    auto& blocksWidget = Countdown<RemoveBlocksRequirements>();
    blocksWidget.SetData(&score);
    EXPECT_EQ(blocksWidget.icon->GetSprite(), engine::Sprite::Named("remove_block_3"));
    EXPECT_EQ(blocksWidget.txtAmount->GetText(), "-");
}

TEST_F(RequirementWidgetsTest, WidgetsIgnoreGoalsOfAnotherKind) {
    Start(PuzzleMaker().Score(450).Bees(1, 6));
    // The cast to a reference throws if the first widget is not the score widget, so a wrong strip
    // order ends the test here.
    auto& score = dynamic_cast<ScoreRequirements&>(*Widgets().at(0));
    CollectRequirements& bees = Collect(1);
    LevelDesign::ScoreModeConfig other;
    other.Score = 900;
    LevelDesign::CollectStarModeConfig stars;
    stars.AmountRequired = 3;
    // Each widget gets the other's sort of goal. Had either been taken, the targets 900 or 3 would
    // show up in the strip.
    bees.SetData(&other);
    score.SetData(&stars);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Score 450", "Bee 0/6"}));

    // The score widget shows a value as it comes, without a punch.
    score.UpdateValue(-20);
    EXPECT_EQ(score.scoreText->GetText(), "-20");
    driver.Step(5);
    EXPECT_EQ(score.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(RequirementWidgetsTest, NewGoalResetsAFinishedWidget) {
    Start(PuzzleMaker().Stars(0, 2));
    CollectRequirements& widget = Collect(0);
    // The value 5 is held at the target 2, which leaves the widget finished. The next goal must
    // start from 0 again in the running colour, with nothing carried over from the old count.
    widget.UpdateValue(5);
    EXPECT_EQ(widget.txtAmount->GetText(), "2/2");
    LevelDesign::CollectStarModeConfig more;
    more.AmountRequired = 6;
    widget.SetData(&more);
    EXPECT_EQ(widget.txtAmount->GetText(), "0/6");
    EXPECT_EQ(widget.txtAmount->GetColor(), CollectRequirements::Running);
}

TEST_F(RequirementWidgetsTest, PunchesInARowSettleAtFullSize) {
    Start(PuzzleMaker().Stars(0, 9));
    CollectRequirements& widget = Collect(0);
    engine::GameObject& icon = widget.img->GetGameObject();
    for (int value = 1; value <= 4; ++value) {
        widget.UpdateValue(value);
        // Seven frames apart, a new punch can begin before the last one has settled. If it took
        // the enlarged icon for full size, the error would grow with every value and the exact
        // checks below would fail.
        driver.Step(7);
    }
    driver.StepSeconds(0.6);
    EXPECT_EQ(icon.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(icon.GetTransform().LocalScale().y, 1.0f);
    EXPECT_EQ(widget.txtAmount->GetText(), "4/9");
}

} // namespace
} // namespace goalpanel_tests
