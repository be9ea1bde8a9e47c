// The shipped level tables "PuzzlesDesign" and "LevelsDesign": comma-separated
// text through the shared CSV reader into the puzzle and level loaders, as the
// store loads them, then used as a level start uses them.
//  - Refused text logs "Incorrect CSV format!" and gives no rows; accepted
//    text gives rows of the header's names only, the simplified rows without
//    empty cells.
//  - A loader that fails leaves its table exactly as it was.
#include "engine/core/Log.h"
#include "foundation/utils/ReadCSVFile.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LevelConsumers.h"
#include "fuzz/support/LevelDesignText.h"

#include <exception>
#include <functional>

namespace {

using Store = LevelDesign::LevelDesign;

void CheckRows(const ReadCSVFile::CSVFileJson& csv, bool refused) {
    fuzz::Check(csv.Data.is_array() && csv.SimplifiedData.is_array(), "the reader gives no arrays");
    fuzz::Check(csv.Data.size() == csv.SimplifiedData.size(), "full and simplified rows differ in number");
    fuzz::Check(refused == csv.Data.empty(), "rows without a logged refusal, or a refusal with rows");
    for (size_t i = 0; i < csv.Data.size(); ++i) {
        const nlohmann::json& full = csv.Data[i];
        const nlohmann::json& simple = csv.SimplifiedData[i];
        fuzz::Check(full.is_object() && simple.is_object(), "a row is not an object");
        for (const auto& [name, cell] : simple.items()) {
            fuzz::Check(cell.is_string() && !cell.get_ref<const std::string&>().empty(), "a simplified row keeps an empty cell");
            fuzz::Check(full.contains(name) && full[name] == cell, "a simplified row differs from its full row");
        }
        for (const auto& [name, cell] : full.items()) {
            fuzz::Check(cell.is_string(), "a cell is not text");
            const std::string& text = cell.get_ref<const std::string&>();
            fuzz::Check(text.empty() || text.back() != '\r', "a cell keeps its carriage return");
            fuzz::Check(text.find(',') == std::string::npos && text.find('\n') == std::string::npos,
                        "a cell holds a separator");
        }
    }
}

// A throw must leave the table as the shipped store has it.
void Load(Store& store, const std::function<void(Store&)>& load, const std::function<std::string(const Store&)>& table,
          const std::string& shipped) {
    try {
        load(store);
    } catch (const std::exception&) {
        fuzz::Check(table(store) == shipped, "a failed load changed its table");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    static const Store shipped = Store::Instance();
    static const std::string shippedPuzzles = fuzz::LevelDesignText::Puzzles(shipped);
    static const std::string shippedLevels = fuzz::LevelDesignText::Levels(shipped);

    engine::LogCapture log;
    ReadCSVFile::CSVFileJson csv = ReadCSVFile::ReadCSVJson(fuzz::Text(data, size));
    CheckRows(csv, log.Contains("Incorrect CSV format!"));
    csv.PrintDebug(true);

    Store store = shipped;
    Load(store, [&](Store& s) { s.LoadPuzzleData(csv.Data); }, fuzz::LevelDesignText::Puzzles, shippedPuzzles);
    Load(store, [&](Store& s) { s.LoadLevelData(csv.Data); }, fuzz::LevelDesignText::Levels, shippedLevels);
    fuzz::StartLevels(store);
    return 0;
}
