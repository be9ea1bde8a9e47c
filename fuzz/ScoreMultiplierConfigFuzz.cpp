// The remote "ScoreModeMultiplierConfig" object through the level-design
// store's remote step, then a journey run that uses it: the spawner is set up
// and driven through placements, spawns, countdowns and pickups.
//  - A value that fails logs "Parse Remote Config ScoreModeMultiplierConfig
//    error: " and leaves the config exactly as it was.
//  - Whatever config loads, the spawner keeps only values above 0.
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LevelDesignText.h"
#include "play/goals/ScoreModeMultiplierSpawner.h"


namespace {

using Store = LevelDesign::LevelDesign;

// Forty placements of a level that has the config: spawns on free cells,
// every value counting down, now and then a pickup.
void PlayLevel(const Gameplay::ScoreModeMultiplierSpawnerConfig& config) {
    engine::Random::Shared().Seed(11);
    Gameplay::ScoreModeMultiplierSpawner spawner;
    spawner.Init(config);
    int nextCell = 0;
    for (int placement = 0; placement < 40; ++placement) {
        const int amount = spawner.GetSpawnAmount();
        for (int i = 0; i < amount && i < 81; ++i) spawner.SpawnMultiplierValueOf(nextCell++ % 81, [](int) {});
        spawner.DecreaseMultiplierValues();
        for (const auto& [id, value] : spawner.SpawnedValues) {
            fuzz::Check(value > 0, "the spawner keeps a value of 0 or less");
            spawner.GetFinalBonusScoreOf(id);
        }
        if (placement % 7 == 0 && !spawner.SpawnedValues.empty())
            spawner.RemoveMultiplierValueOf(spawner.SpawnedValues.begin()->first);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    // Each input arrives over the config an earlier fetch left.
    static Store store = Store::Instance();
    store.ScoreModeMultiplierConfig = {50, std::vector<int32_t>{4, 5, 9}, 5, 2, 4, 2, 3, 1};
    const std::string config = fuzz::LevelDesignText::ScoreModeMultiplierConfig(store);

    Store::RemoteTexts texts;
    texts.ScoreModeMultiplierConfig = std::string(fuzz::Text(data, size));
    engine::LogCapture log;
    store.ApplyRemoteTexts(texts);
    if (log.Contains("Parse Remote Config ScoreModeMultiplierConfig error: ")) {
        fuzz::Check(fuzz::LevelDesignText::ScoreModeMultiplierConfig(store) == config,
                    "a multiplier config that failed was applied");
        return 0;
    }

    PlayLevel(store.ScoreModeMultiplierConfig);
    return 0;
}
