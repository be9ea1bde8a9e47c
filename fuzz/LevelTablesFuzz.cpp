// The remote replacements of the level-design tables: one text delivered as
// each of "Puzzles", "Levels", "ShapeSpawnDifficulties",
// "ShapeSpawnDifficultyAdjustment" and "InitialShapes" (the multiplier
// settings have a target of their own), through the store's remote step, then
// used as a level start uses the tables.
//  - A value that fails logs "Parse Remote Config <key> error: " and leaves
//    its table exactly as it was.
#include "engine/core/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LevelConsumers.h"
#include "fuzz/support/LevelDesignText.h"

#include <array>
#include <string>

namespace {

using Store = LevelDesign::LevelDesign;
using Table = std::string (*)(const Store&);

struct Key {
    const char* Name;
    std::string Store::RemoteTexts::*Text;
    Table Describe;
};

const std::array<Key, 5> Keys = {{
    {"Puzzles", &Store::RemoteTexts::Puzzles, fuzz::LevelDesignText::Puzzles},
    {"Levels", &Store::RemoteTexts::Levels, fuzz::LevelDesignText::Levels},
    {"ShapeSpawnDifficulties", &Store::RemoteTexts::ShapeSpawnDifficulties, fuzz::LevelDesignText::ShapeSpawnDifficulties},
    {"ShapeSpawnDifficultyAdjustment", &Store::RemoteTexts::ShapeSpawnDifficultyAdjustment,
     fuzz::LevelDesignText::ShapeSpawnDifficultyAdjustment},
    {"InitialShapes", &Store::RemoteTexts::InitialShapes, fuzz::LevelDesignText::InitialShapes},
}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    static const Store shipped = Store::Instance();
    static const std::array<std::string, Keys.size()> shippedText = [] {
        std::array<std::string, Keys.size()> texts;
        for (size_t i = 0; i < Keys.size(); ++i) texts[i] = Keys[i].Describe(shipped);
        return texts;
    }();
    const std::string text(fuzz::Text(data, size));
    if (text.empty()) return 0;

    // Each table has its own guard, so one fetch delivering the text under every key tests each alone.
    Store store = shipped;
    Store::RemoteTexts texts;
    for (const Key& key : Keys) texts.*(key.Text) = text;
    engine::LogCapture log;
    store.ApplyRemoteTexts(texts);
    for (size_t k = 0; k < Keys.size(); ++k) {
        if (!log.Contains("Parse Remote Config " + std::string(Keys[k].Name) + " error: ")) continue;
        fuzz::Check(Keys[k].Describe(store) == shippedText[k],
                    std::string("a remote ") + Keys[k].Name + " value that failed changed its table");
    }
    fuzz::StartLevels(store);
    return 0;
}
