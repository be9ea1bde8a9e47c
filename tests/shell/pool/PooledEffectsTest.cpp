/*
 * Runs the pooled effects of the play scene through their life: spawn, show, time out, return to
 * the pool, call back. The fixture registers one hand-built template per pool, with clips of
 * chosen lengths, so that the time an effect stays up tells which clip it used. Time moves in
 * frames of 1/64 s, which lets a test check the last frame in use and the first one free. The last
 * fixture adds a mixer on the dummy driver to find out which praise clips were played.
 */
#include "PoolFixture.h"

#include "engine/anim/ParticleBurst.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/BlockID.h"
#include "shell/audio/AudioController.h"
#include "shell/pool/BrokenEffect.h"
#include "shell/pool/ClearAllGridEffect.h"
#include "shell/pool/ComboEffect.h"
#include "shell/pool/FlyingBlock.h"
#include "shell/pool/FlyingGem.h"
#include "shell/pool/GemBonusEffect.h"
#include "shell/pool/HammerSkillEffect.h"
#include "shell/pool/NormalScoreEffect.h"
#include "shell/pool/PointScoreEffect.h"
#include "shell/pool/ScoreMultiplierBrokenEffect.h"
#include "shell/pool/SimpleEffect.h"
#include "shell/pool/WowText.h"
#include "shell/pool/WowTextWithScore.h"
#include "shell/theme/ThemeManager.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace pool_tests {
namespace {

const engine::Color Gold{1, 0.8f, 0, 1};
const engine::Sprite Praise1 = engine::Sprite::FromFile("praise_1.png");
const engine::Sprite Praise2 = engine::Sprite::FromFile("praise_2.png");

// Every effect pool the play scene holds, one instance each, with clips of
// their own lengths: Combo 0.6, GemBonus 0.7, Score 0.5, "Clear All Grid" 0.8,
// NewHighScore 0.4, Wowtext_Normal 0.5, Wowtext_Star 0.75, hammer 1 (used 0.9).
class PooledEffectsTest : public PoolFixture {
protected:
    // The preferences are opened in the temporary folder and emptied, so no saved setting can
    // affect a test. The templates must be registered before StartPools, which makes the instances
    // from them by name.
    PooledEffectsTest() {
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().DeleteAll();
        RegisterTemplates();
        // Each pool id doubles as the name of its template.
        for (const char* id : {"BrokenEffect", "ClearAllGridEffect", "ComboEffect", "FlyingBlock", "FlyingGem",
                               "GemBonusEffect", "HammerSkillEffect", "NormalScoreEffect", "PointScoreEffect",
                               "SmallPointScoreEffect", "ScoreMultiplierBrokenEffect", "NewHighScoreEffect", "WowText",
                               "WowTextWithScore"})
            AddPool(id, id, 1);
        StartPools();
    }
    ~PooledEffectsTest() override { engine::Preferences::Instance().DeleteAll(); }

    template <class T>
    T& Spawn(const std::string& id) {
        T* item = manager->Spawn<T>(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    static engine::Text& TextChild(engine::GameObject& root, const char* name) {
        return root.CreateChild(name).AddComponent<engine::Text>();
    }

    void RegisterTemplates() {
        engine::Templates& t = Templates();
        t.Register("BrokenEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<BrokenEffect>();
            auto& burst = root.AddComponent<engine::ParticleBurst>();
            effect.particle = &burst;
            for (const char* name : {"PieceA", "PieceB"})
                effect.pieces.emplace_back(&root.CreateChild(name).AddComponent<engine::ParticleBurst>());
            // "GemRed" is listed twice with different colours on purpose, to show that the first
            // entry wins.
            effect.colorConfigs = {{"Block1", {1, 0, 0, 1}}, {"GemRed", Gold}, {"GemRed", {0, 0, 1, 1}}};
        });
        t.Register("ClearAllGridEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<ClearAllGridEffect>();
            // "Idle" comes first and lasts 1 s, so an effect that measured it instead of its own
            // clip would stay up too long and fail the timing test.
            effect.animator = &AddAnimator(root, {{"Idle", 1}, {"Clear All Grid", 0.8f}});
            effect.textScore = &TextChild(root, "Score");
        });
        t.Register("ComboEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<ComboEffect>();
            effect.animator = &AddAnimator(root, {{"Combo", 0.6f}});
            effect.txtCombo = &TextChild(root, "Combo");
        });
        // A generic lambda, because the two flying effects are separate types that both have a
        // spriteRenderer to fill in.
        auto flying = [](auto& effect, engine::GameObject& root) {
            effect.spriteRenderer = &root.AddComponent<engine::SpriteRenderer>();
        };
        t.Register("FlyingBlock", [flying](engine::GameObject& root) { flying(root.AddComponent<FlyingBlock>(), root); });
        t.Register("FlyingGem", [flying](engine::GameObject& root) { flying(root.AddComponent<FlyingGem>(), root); });
        t.Register("GemBonusEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<GemBonusEffect>();
            effect.animator = &AddAnimator(root, {{"GemBonus", 0.7f}});
            effect.txtBonusPoints = &TextChild(root, "Bonus");
        });
        t.Register("HammerSkillEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<HammerSkillEffect>();
            auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
            // The clip lasts 1 s while the effect leaves after 0.9 s, so the two lengths cannot be
            // mistaken for each other.
            skeleton.DefineAnimation(Clip("animation", 1));
            effect.skeletonAnimation = &skeleton;
        });
        t.Register("NormalScoreEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<NormalScoreEffect>();
            // This effect plays a clip called "Combo", the same name the combo effect uses, and
            // not one named after itself.
            effect.animator = &AddAnimator(root, {{"Combo", 0.6f}});
            effect.spriteRenderer = &root.AddComponent<engine::SpriteRenderer>();
            effect.randomSprites = {engine::Sprite::FromFile("a.png"), engine::Sprite::FromFile("b.png"),
                                    engine::Sprite::FromFile("c.png")};
        });
        // Shared by the normal and the small point effect, which are one class in two pools.
        auto points = [](engine::GameObject& root) {
            auto& effect = root.AddComponent<PointScoreEffect>();
            effect.animator = &AddAnimator(root, {{"Idle", 1}, {"Score", 0.5f}});
            effect.textScore = &TextChild(root, "Points");
            // One colour and scale for each combo step; the four scales differ, so the scale alone
            // shows which entry was taken.
            effect.comboConfigs = {{{1, 1, 1, 1}, 1}, {{1, 1, 0, 1}, 1.1f}, {{1, 0.5f, 0, 1}, 1.2f}, {{1, 0, 0, 1}, 1.4f}};
        };
        t.Register("PointScoreEffect", points);
        t.Register("SmallPointScoreEffect", points);
        t.Register("ScoreMultiplierBrokenEffect", [](engine::GameObject& root) {
            root.AddComponent<ScoreMultiplierBrokenEffect>().particle = &root.AddComponent<engine::ParticleBurst>();
        });
        t.Register("NewHighScoreEffect", [](engine::GameObject& root) {
            auto& effect = root.AddComponent<SimpleEffect>();
            // SimpleEffect has no clip of its own and is told here which one to play and measure.
            effect.clipName = "NewHighScore";
            effect.animator = &AddAnimator(root, {{"NewHighScore", 0.4f}});
        });
        auto wow = [](auto& effect, engine::GameObject& root) {
            // The two word clips differ in length, so choosing the wrong one shows up as wrong
            // timing too.
            effect.animator = &AddAnimator(root, {{"Idle", 1}, {"Wowtext_Normal", 0.5f}, {"Wowtext_Star", 0.75f}});
            effect.imgFeedback = &root.CreateChild("Feedback").AddComponent<engine::SpriteRenderer>();
            // The third level has an empty sprite, for the case of a level without a picture.
            effect.effectConfigs = {{Praise1}, {Praise2}, {engine::Sprite()}};
        };
        t.Register("WowText", [wow](engine::GameObject& root) { wow(root.AddComponent<WowText>(), root); });
        t.Register("WowTextWithScore", [wow](engine::GameObject& root) {
            auto& effect = root.AddComponent<WowTextWithScore>();
            wow(effect, root);
            effect.textScore = &TextChild(root, "Points");
        });
    }

    testing_support::TempFolder folder{"tilvaro-pool"};
};

TEST_F(PooledEffectsTest, EveryEffectShowsForItsTimeThenGoesBackToItsPoolBeforeTheCallback) {
    using Show = std::function<void(PoolItem&, std::function<void()>)>;
    // The effects take different arguments to show, so each case wraps its own call in one common
    // form. The pool id must match the class the wrapper casts to.
    struct Case {
        const char* poolId;
        Show show;
        float seconds;
    };
    // The seconds follow from the clip lengths of the templates, apart from the broken effects
    // with 1 s, the flying pieces with 0.5 s and the hammer with 0.9 s. "WowText" appears twice
    // because level 1 of 3 plays the short clip and level 3 of 3 the long one.
    const Case cases[] = {
        {"BrokenEffect", [](PoolItem& i, auto cb) { static_cast<BrokenEffect&>(i).Show("Block1", cb); }, 1},
        {"ClearAllGridEffect", [](PoolItem& i, auto cb) { static_cast<ClearAllGridEffect&>(i).Show(30, cb); }, 0.8f},
        {"ComboEffect", [](PoolItem& i, auto cb) { static_cast<ComboEffect&>(i).Show(3, cb); }, 0.6f},
        {"FlyingBlock",
         [](PoolItem& i, auto cb) { static_cast<FlyingBlock&>(i).Move(BlockID::Star, {0, 0, 0}, {50, 50, 0}, cb); },
         0.5f},
        {"FlyingGem",
         [](PoolItem& i, auto cb) {
             // The gem takes its block id as an int, where the block takes the enum itself.
             static_cast<FlyingGem&>(i).Move(static_cast<int>(BlockID::Ruby), {0, 0, 0}, {50, 50, 0}, cb);
         },
         0.5f},
        {"GemBonusEffect", [](PoolItem& i, auto cb) { static_cast<GemBonusEffect&>(i).Show(5, cb); }, 0.7f},
        {"HammerSkillEffect", [](PoolItem& i, auto cb) { static_cast<HammerSkillEffect&>(i).Show(cb); }, 0.9f},
        {"NormalScoreEffect", [](PoolItem& i, auto cb) { static_cast<NormalScoreEffect&>(i).Show(cb); }, 0.6f},
        {"PointScoreEffect", [](PoolItem& i, auto cb) { static_cast<PointScoreEffect&>(i).Show(40, 2, cb); }, 0.5f},
        {"SmallPointScoreEffect", [](PoolItem& i, auto cb) { static_cast<PointScoreEffect&>(i).Show(10, 0, cb); },
         0.5f},
        {"ScoreMultiplierBrokenEffect",
         [](PoolItem& i, auto cb) { static_cast<ScoreMultiplierBrokenEffect&>(i).Show(cb); }, 1},
        {"NewHighScoreEffect", [](PoolItem& i, auto cb) { static_cast<SimpleEffect&>(i).Show(cb); }, 0.4f},
        {"WowText", [](PoolItem& i, auto cb) { static_cast<WowText&>(i).Show(1, 3, cb); }, 0.5f},
        {"WowText", [](PoolItem& i, auto cb) { static_cast<WowText&>(i).Show(3, 3, cb); }, 0.75f},
        {"WowTextWithScore", [](PoolItem& i, auto cb) { static_cast<WowTextWithScore&>(i).Show(90, 2, 2, cb); },
         0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.poolId << " " << c.seconds);
        PoolItem* item = manager->Spawn(c.poolId);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsOnUsed()) << "handed out hidden";
        int calls = 0;
        bool hiddenAtCallback = false;
        c.show(*item, [&] {
            ++calls;
            // Read inside the callback, since the instance has to be back in its pool before the
            // caller hears of it; a callback may then spawn it again.
            hiddenAtCallback = !item->IsOnUsed();
        });
        EXPECT_TRUE(item->IsOnUsed());
        // For 0.4 s, FramesFor gives 0.4 * 64 = 25.6, rounded up to 26. The effect is still in use
        // after 25 frames and gone after the next one.
        driver.Step(FramesFor(c.seconds) - 1);
        EXPECT_TRUE(item->IsOnUsed());
        EXPECT_EQ(calls, 0);
        driver.Step();
        EXPECT_FALSE(item->IsOnUsed());
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(hiddenAtCallback);
    }
}

TEST_F(PooledEffectsTest, ShowingAgainRestartsTheTimer) {
    auto& effect = Spawn<SimpleEffect>("NewHighScoreEffect");
    int calls = 0;
    effect.Show([&] { ++calls; });
    // The second show comes after 16 frames. The first timer would have ended at frame 26, only 10
    // frames later, while the effect must now last another 26.
    driver.Step(PerSecond / 4);
    effect.Show([&] { ++calls; });
    driver.Step(FramesFor(0.4f) - 1);
    EXPECT_TRUE(effect.IsOnUsed());
    driver.Step();
    EXPECT_FALSE(effect.IsOnUsed());
    EXPECT_EQ(calls, 1) << "the first show's timer was stopped";
}

TEST_F(PooledEffectsTest, TextsOfTheScoreEffects) {
    auto& clear = Spawn<ClearAllGridEffect>("ClearAllGridEffect");
    clear.Show(30);
    // This text and the gem bonus have no space after the plus sign, while the score under the
    // word and the point effect do.
    EXPECT_EQ(clear.textScore->GetText(), "+30 pts");
    EXPECT_EQ(clear.animator->CurrentStateName(), "Clear All Grid") << "switched at once";

    auto& bonus = Spawn<GemBonusEffect>("GemBonusEffect");
    bonus.Show(5);
    EXPECT_EQ(bonus.txtBonusPoints->GetText(), "+5 pts");

    auto& wow = Spawn<WowTextWithScore>("WowTextWithScore");
    wow.Show(120, 1, 2);
    EXPECT_EQ(wow.textScore->GetText(), "+ 120 pts");

    struct Case {
        int combo;
        const char* text;
    };
    // Each decimal digit becomes a sprite tag of its own, from left to right, and a zero in the
    // middle is kept: 105 gives the sprites 1, 0 and 5.
    const Case cases[] = {{7, "<sprite=7>"}, {12, "<sprite=1><sprite=2>"}, {105, "<sprite=1><sprite=0><sprite=5>"}};
    auto& combo = Spawn<ComboEffect>("ComboEffect");
    for (const Case& c : cases) {
        combo.Show(c.combo);
        EXPECT_EQ(combo.txtCombo->GetText(), c.text);
    }
}

// The entry is the combo less one, held within the list of four: combo 2 takes entry 1, anything
// below 1 takes entry 0, and combo 10 stops at entry 3.
TEST_F(PooledEffectsTest, PointEffectTakesTheConfigOfItsCombo) {
    struct Case {
        int combo;
        size_t config;
    };
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {4, 3}, {10, 3}};
    auto& effect = Spawn<PointScoreEffect>("PointScoreEffect");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        effect.Show(50, c.combo);
        const PointScoreEffect::ComboConfig& want = effect.comboConfigs[c.config];
        EXPECT_EQ(effect.textScore->GetText(), "+ 50 pts");
        EXPECT_EQ(effect.textScore->GetColor(), want.Color);
        EXPECT_FLOAT_EQ(effect.textScore->GetTransform().LocalScale().x, want.Scale);
        // Checked without stepping a frame, so the animator must have left "Idle" during Show
        // itself.
        EXPECT_EQ(effect.animator->CurrentStateName(), "Score");
    }
}

TEST_F(PooledEffectsTest, WowTextsPickPictureClipAndLengthByLevel) {
    struct Case {
        int linesBreak;
        bool pictureShown;
        std::string picture;
        const char* clip;
        float seconds;
    };
    // The picture is the one at linesBreak less one, and zero lines keep the first picture but
    // hide it. The last argument of Show is the level from which the star clip plays: with 2, one
    // line gets the normal clip and two or three get the star. An empty picture at level 3 leaves
    // the renderer on.
    const Case cases[] = {
        {0, false, "praise_1.png", "Wowtext_Normal", 0.5f},
        {1, true, "praise_1.png", "Wowtext_Normal", 0.5f},
        {2, true, "praise_2.png", "Wowtext_Star", 0.75f},
        {3, true, "", "Wowtext_Star", 0.75f},
    };
    auto& withScore = Spawn<WowTextWithScore>("WowTextWithScore");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linesBreak);
        withScore.Show(10, c.linesBreak, 2);
        EXPECT_EQ(withScore.imgFeedback->Enabled(), c.pictureShown);
        EXPECT_EQ(withScore.imgFeedback->GetSprite().Path(), c.picture);
        EXPECT_EQ(withScore.animator->CurrentStateName(), c.clip);
        // Letting each case run out also proves that the duration is taken anew on every Show, as
        // one instance serves all the cases.
        driver.Step(FramesFor(c.seconds) - 1);
        EXPECT_TRUE(withScore.IsOnUsed());
        driver.Step();
        EXPECT_FALSE(withScore.IsOnUsed());
    }

    // The word alone shows its picture only when the level has one.
    auto& word = Spawn<WowText>("WowText");
    // Level 2 lies below the given 5, so the normal clip plays, although the same level got the
    // star clip above with a limit of 2.
    word.Show(2, 5);
    EXPECT_TRUE(word.imgFeedback->Enabled());
    EXPECT_EQ(word.animator->CurrentStateName(), "Wowtext_Normal");
    word.Show(3, 3);
    EXPECT_FALSE(word.imgFeedback->Enabled()) << "the third level has no picture";
    EXPECT_EQ(word.animator->CurrentStateName(), "Wowtext_Star");
}

TEST_F(PooledEffectsTest, BrokenPiecesTakeTheColourOfTheFirstEntryForTheTag) {
    struct Case {
        const char* tag;
        engine::Color color;
    };
    // A tag without an entry falls back to a clear colour, not to the colour of the show before
    // it.
    const Case cases[] = {{"GemRed", Gold}, {"Block1", {1, 0, 0, 1}}, {"NoSuchTag", engine::Color::Clear()}};
    auto& effect = Spawn<BrokenEffect>("BrokenEffect");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        effect.Show(c.tag);
        ASSERT_EQ(effect.pieces.size(), 2u);
        for (const auto& piece : effect.pieces) {
            EXPECT_EQ(piece->StartColor, c.color);
            ASSERT_FALSE(piece->Particles().empty()) << "the burst went off";
            // No frame passes between the cases, so particles of the earlier tags may still be in
            // the list. New ones are added at the back, and that is the one to compare.
            EXPECT_EQ(piece->Particles().back().Start, c.color) << "the newest particle";
        }
    }
}

TEST_F(PooledEffectsTest, HammerPlaysItsAnimationOnceAndLeavesAtNineTenths) {
    auto& hammer = Spawn<HammerSkillEffect>("HammerSkillEffect");
    // Nine tenths of the 1 s animation, already worked out before the first Show.
    EXPECT_FLOAT_EQ(hammer.activeDuration, 0.9f);
    hammer.Show();
    EXPECT_EQ(hammer.skeletonAnimation->CurrentAnimationName(0), "animation");
    EXPECT_FALSE(hammer.skeletonAnimation->GetCurrent(0).Loop());
}

TEST_F(PooledEffectsTest, NormalScorePicksItsPictureAtRandom) {
    auto& effect = Spawn<NormalScoreEffect>("NormalScoreEffect");
    // Two generators with the same seed give the same numbers, so the second one predicts the
    // effect's choice. This holds as long as Show draws exactly once; one more draw would put the
    // two out of step.
    engine::Random random(11), replay(11);
    effect.SetRandom(&random);
    for (int i = 0; i < 6; ++i) {
        effect.Show();
        // The upper bound is not included, so the index is 0, 1 or 2, one for each of the three
        // pictures.
        const engine::Sprite& want = effect.randomSprites[static_cast<size_t>(replay.Range(0, 3))];
        EXPECT_EQ(effect.spriteRenderer->GetSprite(), want);
    }
}

TEST_F(PooledEffectsTest, FlyingPiecesTravelAtZeroDepthAndPopOnTheWay) {
    auto& block = Spawn<FlyingBlock>("FlyingBlock");
    bool landed = false;
    // The depths 5 and -7 are there to be ignored: the piece starts, travels and lands at z = 0.
    block.Move(BlockID::Sapphire, {10, 20, 5}, {110, 220, -7}, [&] { landed = true; });
    engine::Sprite themed = Corvend::ThemeManager::Instance()->GetBlockSpriteWithTag("SapphireUI");
    // Without this check, two empty sprites would pass as equal in the next line.
    EXPECT_FALSE(themed.Empty());
    EXPECT_EQ(block.spriteRenderer->GetSprite(), themed) << "the theme's picture for the UI tag";
    engine::Transform& t = block.GetTransform();
    EXPECT_EQ(t.Position(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{0, 0, 0}));
    // A flight lasts 0.5 s, or 32 frames. After 16 of them the piece has grown from nothing to
    // maxScale, and over the other half it shrinks to minScale.
    driver.Step(PerSecond / 4);
    EXPECT_NEAR(t.LocalScale().x, block.maxScale, 1e-3);
    EXPECT_FLOAT_EQ(t.Position().z, 0);
    driver.Step(PerSecond / 4);
    EXPECT_TRUE(landed);
    EXPECT_EQ(t.Position(), (engine::Vector3{110, 220, 0}));
    EXPECT_NEAR(t.LocalScale().x, block.minScale, 1e-3);
    EXPECT_FALSE(block.IsOnUsed());

    // Sent off again mid-flight, the first flight and its callback are dropped.
    auto& gem = Spawn<FlyingGem>("FlyingGem");
    std::vector<std::string> arrivals;
    // The two flights end in different places, so the final position also tells which one was
    // carried out.
    gem.Move(static_cast<int>(BlockID::Sapphire), {0, 0, 0}, {100, 0, 0}, [&] { arrivals.push_back("first"); });
    EXPECT_EQ(gem.spriteRenderer->GetSprite(), themed);
    driver.Step(PerSecond / 4);
    gem.Move(static_cast<int>(BlockID::Sapphire), {0, 0, 0}, {0, 100, 0}, [&] { arrivals.push_back("second"); });
    // A full second is longer than either flight, so the first callback would have shown up by now
    // if it were still pending.
    driver.Step(PerSecond);
    EXPECT_EQ(arrivals, std::vector<std::string>{"second"});
    EXPECT_EQ(gem.GetTransform().Position(), (engine::Vector3{0, 100, 0}));
}

// The effect pools with an audio controller whose sources play into a mixer
// on the dummy driver; a clip counts as played once the mixer decoded it.
class PraiseSoundTest : public PooledEffectsTest {
protected:
    // The audio system has to be open before the sources are made on it, and the controller gets
    // both sources before an effect asks it for a sound.
    PraiseSoundTest() {
        EXPECT_TRUE(audio.Open()) << "the dummy audio driver should open";
        engine::GameObject& holder = scene->CreateObject("Audio");
        auto& effects = holder.AddComponent<engine::AudioSource>(audio);
        auto& low = holder.AddComponent<engine::AudioSource>(audio);
        controller = &holder.AddComponent<Corvend::AudioController>();
        controller->audioSource = &effects;
        controller->lowSoundSource = &low;
    }
    // The sources hold on to the mixer, which goes before the base's runtime.
    ~PraiseSoundTest() override { driver.Runtime.Scenes().UnloadAll(); }

    // Uses the decoded-clip cache as a record of what was played. The result follows the order of
    // the controller's list, not the order of playing.
    std::vector<std::string> PlayedPraise() {
        std::vector<std::string> out;
        for (const std::string& clip : controller->lineBreakFeedbackSounds)
            if (audio.Sounds().IsCached(clip)) out.push_back(clip);
        return out;
    }

    // Members are built in the order they are declared, so the variable is already set when the
    // audio system is constructed, and it is restored only after that system is gone.
    engine::test::EnvGuard driverGuard{"SDL_AUDIODRIVER", std::string("dummy")};
    engine::AudioSystem audio{engine::DummyDriver::CountsAsDevice};
    Corvend::AudioController* controller = nullptr;
};

TEST_F(PraiseSoundTest, WowTextWithScorePraisesByLinesAndClearingTheBoardPraisesMost) {
    const std::vector<std::string>& praise = controller->lineBreakFeedbackSounds;
    // With three or more clips, the one for two lines is not also the last, so the 99 case really
    // tests the upper limit.
    ASSERT_GE(praise.size(), 3u);
    struct Case {
        int linesBreak;
        std::vector<std::string> played;
    };
    // The clip is the one at the number of lines less one, and numbers past the end get the last:
    // 2 plays praise[1], 99 plays the final clip, and 0 plays nothing.
    const Case cases[] = {{0, {}}, {1, {praise[0]}}, {2, {praise[1]}}, {99, {praise.back()}}};
    auto& wow = Spawn<WowTextWithScore>("WowTextWithScore");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linesBreak);
        // Empties the cache before the show, or a clip decoded for the previous case would be
        // counted as played again.
        audio.Sounds().Clear();
        wow.Show(10, c.linesBreak, 2);
        EXPECT_EQ(PlayedPraise(), c.played);
    }
    audio.Sounds().Clear();
    Spawn<ClearAllGridEffect>("ClearAllGridEffect").Show(500);
    EXPECT_EQ(PlayedPraise(), std::vector<std::string>{praise.back()});
}

} // namespace
} // namespace pool_tests
