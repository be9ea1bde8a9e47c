/*
 * Tests a Vibrator that records accepted requests instead of needing a device, and logs what it
 * accepts or refuses. Each test calls the fixture's vibrator, then reads back the request list and
 * the captured log together, since a refused call must leave a message but no request. The API
 * level and the presence of a vibrator can be changed to reach the other paths.
 */
#include "engine/core/Log.h"
#include "engine/haptics/Vibrator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

class HapticsVibrator : public ::testing::Test {
protected:
    Vibrator vibrator;
    LogCapture log;
};

// The game's own reading of the description: the characters after the first
// hyphen, as a number.
int LevelFromDescription(const std::string& description) {
    // Gives -1 without a hyphen. Otherwise at most three characters are read and atoi stops at the
    // first non-digit, so "-34 " yields 34; text that does not start with a number yields 0.
    size_t dash = description.find('-');
    if (dash == std::string::npos) return -1;
    return std::atoi(description.substr(dash + 1, 3).c_str());
}

TEST_F(HapticsVibrator, RecordsOneShotsWaveformsAndCancelsInOrder) {
    EXPECT_TRUE(vibrator.OneShot(20, 40));
    EXPECT_TRUE(vibrator.OneShot(35));
    // Timings and amplitudes pair up by index, and the last argument is the index to repeat from,
    // with -1 for playing once.
    EXPECT_TRUE(vibrator.Waveform({0, 20, 20, 80}, {0, 40, 0, 255}, -1));
    EXPECT_TRUE(vibrator.Waveform({0, 40, 20, 40}, {0, 120, 0, 120}, 2));
    vibrator.Cancel();

    // Fields left out keep their defaults, so the comparison also proves that a one-shot carries
    // no timings and a cancel carries no duration.
    std::vector<VibrationRequest> expected{
        {.Kind = VibrationKind::OneShot, .Milliseconds = 20, .Amplitude = 40},
        {.Kind = VibrationKind::OneShot, .Milliseconds = 35, .Amplitude = Vibrator::DefaultAmplitude},
        {.Kind = VibrationKind::Waveform, .Timings = {0, 20, 20, 80}, .Amplitudes = {0, 40, 0, 255}, .Repeat = -1},
        {.Kind = VibrationKind::Waveform, .Timings = {0, 40, 20, 40}, .Amplitudes = {0, 120, 0, 120}, .Repeat = 2},
        {.Kind = VibrationKind::Cancel},
    };
    EXPECT_EQ(vibrator.Requests(), expected);
    EXPECT_TRUE(log.Contains("[Vibrator] OneShot: 20 ms, amplitude 40"));
    EXPECT_TRUE(log.Contains("[Vibrator] Waveform: timings 0,20,20,80, amplitudes 0,40,0,255, repeat -1"));
    // Accepted calls must not log anything above or below Info; the line's text is printed if one
    // does.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.Level, LogLevel::Info) << line.Text;

    vibrator.ClearRequests();
    EXPECT_TRUE(vibrator.Requests().empty());
}

TEST_F(HapticsVibrator, RefusesWhatTheServiceWouldRefuseAndRecordsNothing) {
    struct Case {
        const char* What;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*Call)(Vibrator&);
        const char* Says;
    };
    // Amplitude 0 is refused for a one-shot but allowed inside a waveform, where it marks a pause,
    // hence the two ranges in the messages. A repeat index must name an existing entry: with two
    // timings, 1 is the last valid index and 2 is refused.
    const Case cases[] = {
        {"zero duration", [](Vibrator& v) { return v.OneShot(0, 40); }, "not positive"},
        {"negative duration", [](Vibrator& v) { return v.OneShot(-5); }, "not positive"},
        {"amplitude 0", [](Vibrator& v) { return v.OneShot(20, 0); }, "outside 1..255"},
        {"amplitude 256", [](Vibrator& v) { return v.OneShot(20, 256); }, "outside 1..255"},
        {"no timings", [](Vibrator& v) { return v.Waveform({}, {}, -1); }, "no timings"},
        {"all zero", [](Vibrator& v) { return v.Waveform({0, 0}, {0, 0}, -1); }, "every timing is zero"},
        {"negative timing", [](Vibrator& v) { return v.Waveform({0, -20}, {}, -1); }, "negative timing"},
        {"lengths differ", [](Vibrator& v) { return v.Waveform({0, 20}, {0}, -1); }, "differ in length"},
        {"amplitude 300", [](Vibrator& v) { return v.Waveform({0, 20}, {0, 300}, -1); }, "outside 0..255"},
        {"repeat past end", [](Vibrator& v) { return v.Waveform({0, 20}, {0, 40}, 2); }, "repeat index 2"},
        {"repeat below -1", [](Vibrator& v) { return v.Waveform({0, 20}, {0, 40}, -2); }, "repeat index -2"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same text, so a message left from an earlier case would let a
        // later one pass wrongly.
        log.Clear();
        EXPECT_FALSE(c.Call(vibrator)) << c.What;
        EXPECT_TRUE(log.Contains(c.Says)) << c.What;
    }
    EXPECT_TRUE(vibrator.Requests().empty());
}

TEST_F(HapticsVibrator, BelowApiLevel26OnlyThePlainFormsExist) {
    // One below the first level with amplitude control.
    vibrator.SetApiLevel(25);
    EXPECT_FALSE(vibrator.HasAmplitudeControl());
    EXPECT_FALSE(vibrator.OneShot(20, 40));
    EXPECT_FALSE(vibrator.Waveform({0, 20, 20, 80}, {0, 40, 0, 255}, -1));
    // Both refused calls log the reason; it is not limited to one message as the missing vibrator
    // is.
    EXPECT_EQ(log.Count("API level 25 has no amplitude control"), 2u);

    EXPECT_TRUE(vibrator.OneShot(20));
    // An empty amplitude list selects the plain waveform, which needs no amplitude control.
    EXPECT_TRUE(vibrator.Waveform({0, 20, 20, 80}, {}, -1));
    ASSERT_EQ(vibrator.Requests().size(), 2u);
    EXPECT_TRUE(vibrator.Requests()[1].Amplitudes.empty());
}

TEST_F(HapticsVibrator, TheDescriptionCarriesTheApiLevelAfterItsFirstHyphen) {
    // The level a new Vibrator starts with.
    EXPECT_EQ(vibrator.ApiLevel(), 34);
    EXPECT_EQ(LevelFromDescription(vibrator.OsDescription()), 34);
    vibrator.SetApiLevel(25);
    // The description is built from the current level, so it follows the change.
    EXPECT_EQ(LevelFromDescription(vibrator.OsDescription()), 25);
    EXPECT_NE(vibrator.OsDescription().find("Linux"), std::string::npos) << vibrator.OsDescription();
}

TEST_F(HapticsVibrator, WithoutAVibratorNothingIsRecordedAndThatIsSaidOnce) {
    vibrator.SetHasVibrator(false);
    EXPECT_FALSE(vibrator.HasVibrator());
    EXPECT_FALSE(vibrator.OneShot(20, 40));
    EXPECT_FALSE(vibrator.Waveform({0, 20}, {0, 40}, -1));
    vibrator.Cancel();
    EXPECT_TRUE(vibrator.Requests().empty());
    // Three calls were made, including the cancel, yet the message appears once.
    EXPECT_EQ(log.Count("no vibrator"), 1u);
}

TEST_F(HapticsVibrator, KeepsOnlyTheLatestRequests) {
    // The duration doubles as a serial number, which shows below which requests were dropped.
    for (int i = 1; i <= static_cast<int>(Vibrator::KeptRequests) + 10; ++i) ASSERT_TRUE(vibrator.OneShot(i));
    auto requests = vibrator.Requests();
    ASSERT_EQ(requests.size(), Vibrator::KeptRequests);
    // Ten more than the limit were sent, so 1 to 10 are gone and 11 is now the oldest.
    EXPECT_EQ(requests.front().Milliseconds, 11);
    EXPECT_EQ(requests.back().Milliseconds, static_cast<int64_t>(Vibrator::KeptRequests) + 10);
}

} // namespace
