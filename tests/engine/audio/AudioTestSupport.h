#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine::test {

// Every audio test picks its driver itself, so a run outside CTest never
// reaches a real sound card.
class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(std::string driver = "dummy") : driverGuard("SDL_AUDIODRIVER", std::move(driver)) {}

    EnvGuard driverGuard;
    LogCapture log;
};

// A mixer opened on the dummy driver, which plays into nothing: the paths of a
// real device run, no sound is made.
class AudioMixerTest : public AudioTest {
protected:
    void SetUp() override { ASSERT_TRUE(audio.Open()) << "the dummy audio driver should open"; }

    AudioSystem audio{DummyDriver::CountsAsDevice};
};

// Points the asset root at a temporary folder for one test.
class AssetRootGuard {
public:
    explicit AssetRootGuard(const std::filesystem::path& root) { Assets::SetRoot(root); }
    ~AssetRootGuard() { Assets::SetRoot({}); }
    AssetRootGuard(const AssetRootGuard&) = delete;
    AssetRootGuard& operator=(const AssetRootGuard&) = delete;
};

} // namespace engine::test
