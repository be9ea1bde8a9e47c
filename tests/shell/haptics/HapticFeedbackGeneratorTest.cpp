/*
 * Checks which vibration requests the static HapticFeedbackGenerator hands to a Vibrator for each
 * feedback type, and how the API level changes them. The level is parsed from a device description
 * and read once at initialization, so a test has to set it before that. Because the generator's
 * state is static, the fixture resets it around each test and lends it a vibrator of its own,
 * whose recorded requests are then compared.
 */
#include "engine/haptics/Vibrator.h"
#include "shell/haptics/HapticFeedbackGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Corvend::FeedbackType;
using Corvend::HapticFeedbackGenerator;
using engine::VibrationKind;
using engine::VibrationRequest;

class HapticFeedbackGeneratorTest : public ::testing::Test {
protected:
    HapticFeedbackGeneratorTest() {
        HapticFeedbackGenerator::Reset();
        HapticFeedbackGenerator::UseVibrator(&vibrator);
    }
    // Runs before the members are destroyed, so the static generator lets go of the vibrator while
    // it still exists.
    ~HapticFeedbackGeneratorTest() override { HapticFeedbackGenerator::Reset(); }

    // The order matters. Reset makes the generator read the level again and has to be followed by
    // lending the vibrator anew; the level must be set before the init call that reads it.
    // Clearing the requests lets several table rows share one test.
    void StartAtLevel(int level) {
        HapticFeedbackGenerator::Reset();
        HapticFeedbackGenerator::UseVibrator(&vibrator);
        vibrator.SetApiLevel(level);
        vibrator.ClearRequests();
        HapticFeedbackGenerator::InitHapticFeedbackGenerator();
    }

    engine::Vibrator vibrator;
};

TEST_F(HapticFeedbackGeneratorTest, WaveformsCarryAmplitudesFromLevel26AndTimingsOnlyBelow) {
    struct Case {
        FeedbackType type;
        std::vector<int64_t> timings;
        std::vector<int> amplitudes;
    };
    // Times alternate between pause and vibration, starting with a pause of 0. Success reads as 20
    // ms at 40, a pause of 20 ms, then 80 ms at 255, which is a light impact followed by a heavy
    // one. Warning joins heavy and medium in the same way.
    const Case cases[] = {
        {FeedbackType::LightImpact, {0, 20}, {0, 40}},
        {FeedbackType::MediumImpact, {0, 40}, {0, 120}},
        {FeedbackType::HeavyImpact, {0, 80}, {0, 255}},
        {FeedbackType::Success, {0, 20, 20, 80}, {0, 40, 0, 255}},
        {FeedbackType::Warning, {0, 80, 20, 40}, {0, 255, 0, 120}},
        {FeedbackType::Failure, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}},
    };
    // The two levels on either side of the limit: strengths are sent from 26 on, and not yet at
    // 25.
    for (int level : {25, 26}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << " type " << static_cast<int>(c.type));
            StartAtLevel(level);
            HapticFeedbackGenerator::Haptic(c.type);
            VibrationRequest expected;
            expected.Kind = VibrationKind::Waveform;
            expected.Timings = c.timings;
            // Below 26 the list is empty, not filled with a default, while the timings stay the
            // same.
            expected.Amplitudes = level >= 26 ? c.amplitudes : std::vector<int>{};
            // An index of -1 means the waveform plays once and does not repeat, as in Android's
            // vibration calls.
            expected.Repeat = -1;
            EXPECT_EQ(vibrator.Requests(), std::vector<VibrationRequest>{expected});
        }
    }
}

TEST_F(HapticFeedbackGeneratorTest, SelectionIsAOneShotWithStrengthOnlyWhereSupported) {
    struct Case {
        int level;
        int amplitude;
    };
    // Selection has the length and strength of a light impact, 20 ms at 40, but goes out as a
    // one-shot. At level 25 the strength gives way to the default amplitude and the length is
    // kept.
    for (const Case& c : {Case{26, 40}, Case{34, 40}, Case{25, VibrationRequest::DefaultAmplitude}}) {
        SCOPED_TRACE(c.level);
        StartAtLevel(c.level);
        HapticFeedbackGenerator::Haptic(FeedbackType::Selection);
        VibrationRequest expected;
        expected.Kind = VibrationKind::OneShot;
        expected.Milliseconds = 20;
        expected.Amplitude = c.amplitude;
        EXPECT_EQ(vibrator.Requests(), std::vector<VibrationRequest>{expected});
    }
}

TEST_F(HapticFeedbackGeneratorTest, UnknownTypesDoNothing) {
    StartAtLevel(34);
    // A cast can put a number into the enum that names no type, so Haptic has to ignore such
    // values and not fall back to some pattern.
    HapticFeedbackGenerator::Haptic(static_cast<FeedbackType>(7));
    HapticFeedbackGenerator::Haptic(static_cast<FeedbackType>(-1));
    EXPECT_TRUE(vibrator.Requests().empty());
}

TEST_F(HapticFeedbackGeneratorTest, LevelIsTheNumberAfterTheFirstHyphen) {
    struct Case {
        const char* description;
        int level;
    };
    // Blanks around the number are accepted, so "API- 9 (legacy)" gives 9, but another character
    // touching it spoils the result, so "API-25) trailing" gives -1. The same -1 stands for a text
    // without a hyphen and for nothing after it.
    const Case cases[] = {
        {"Desktop API-34 / Linux 6.1.0 x86_64", 34},
        {"Android OS 7.1.2 / API-25 (NHG47K/4236954)", 25},
        {"Android OS 14 / API-34 (UP1A.231005.007/1)", 34},
        {"API- 9 (legacy)", 9},
        {"API-", -1},
        {"no level here", -1},
        {"API-x1", -1},
        {"API-25) trailing", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HapticFeedbackGenerator::ParseSdkVersion(c.description), c.level) << c.description;
}

TEST_F(HapticFeedbackGeneratorTest, LevelIsReadOncePerProcess) {
    StartAtLevel(25);
    EXPECT_EQ(HapticFeedbackGenerator::SdkVersion(), 25);
    vibrator.SetApiLevel(30);
    // Initializing again without a Reset keeps the first level, so 25 stays although the vibrator
    // now reports 30. StartAtLevel gets a new level only because it resets first.
    HapticFeedbackGenerator::InitHapticFeedbackGenerator();
    EXPECT_EQ(HapticFeedbackGenerator::SdkVersion(), 25);
}


} // namespace
