/*
 * Turns a running game into a JSON object and back. Write builds the object from one helper for
 * each nested part and Read mirrors it, so a member added on one side needs its twin on the other.
 * Reading leans on Member, which answers a shared null value for whatever is absent; the typed
 * readers turn that into 0, false or empty text. Absent optionals and pointers are written as null
 * or left out and come back as absent, except the goals, which come back as an empty map.
 */
#include "play/progress/ProgressDataJson.h"

#include "foundation/utils/EnumText.h"
#include "play/levels/LooseJson.h"
#include "play/progress/ProgressData.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::json;
using LevelDesign::LooseJson;

namespace {

// The reference points into `object` or to the static null, so it may be kept only as long as
// `object` lives. As null is itself no object, calls can be chained: a missing outer member gives
// null for the inner one too.
const Json& Member(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) return none;
    auto found = object.find(key);
    return found == object.end() ? none : *found;
}

int32_t Int(const Json& object, const char* key) { return LooseJson::IntOf(object, key); }

// Numbers count as well as booleans: 1 and 0.5 read as true, 0 as false. Text such as "true" is
// neither and reads as false.
bool Bool(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return false;
}

float Float(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    return value.is_number() ? value.get<float>() : 0.0f;
}

std::string Text(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Each element of a member that is an array; nothing otherwise.
template <class F>
void ForEach(const Json& object, const char* key, F&& read) {
    // The null of a missing member is no array, so `read` is not called for it. Elements are
    // passed in stored order, which keeps board rows and offered shapes in their places.
    const Json& list = Member(object, key);
    if (!list.is_array()) return;
    for (const Json& entry : list) read(entry);
}

// Enumeration keys are written by name; numbers of defined values are read too.
template <class E>
bool EnumKey(const std::string& key, E& out) {
    return EnumText::TryParse(key, out);
}

// ---- currentShapesInfo

// The look members are written only for a shape whose look is known; earlier rows have none.
Json WriteShape(const ShapeInfo& shape) {
    Json out{{"isAdvanceShape", shape.isAdvanceShape}, {"id", shape.id}, {"shapeRotation", shape.shapeRotation}};
    if (shape.spriteTag.empty()) return out;
    out["spriteTag"] = shape.spriteTag;
    // Tile 0 is a real tile, hence >= 0; a negative index stands for no gem and leaves out both
    // gem members.
    if (shape.gemTile >= 0) {
        out["gemTile"] = shape.gemTile;
        out["gemId"] = EnumText::Name(shape.gemId);
    }
    return out;
}

ShapeInfo ReadShape(const Json& stored) {
    ShapeInfo shape(Bool(stored, "isAdvanceShape"), Text(stored, "id"), Float(stored, "shapeRotation"));
    shape.spriteTag = Text(stored, "spriteTag");
    BlockID gem = BlockID::Empty;
    // The gem is taken only as a pair: gemTile must be stored as an integer and gemId must be a
    // known key. With tile 2 and an unknown id, both fields keep what the ShapeInfo constructor
    // gave them.
    if (Member(stored, "gemTile").is_number_integer() && EnumKey(Text(stored, "gemId"), gem)) {
        shape.gemTile = Int(stored, "gemTile");
        shape.gemId = gem;
    }
    return shape;
}

// ---- levelupSystemData

Json WriteLevelup(const LevelupSystem::Data& data) {
    Json gems = Json::object();
    for (const auto& [id, count] : data.gems) gems[EnumText::Name(id)] = count;
    return Json{{"currentLvl", data.currentLvl},     {"pointsAtCurrentLvl", data.pointsAtCurrentLvl},
                {"totalPoints", data.totalPoints},   {"currentCombo", data.currentCombo},
                {"bestCombo", data.bestCombo},       {"bestScore", data.bestScore},
                {"gems", std::move(gems)},           {"missedCombo", data.missedCombo},
                {"clearGridCount", data.clearGridCount}};
}

LevelupSystem::Data ReadLevelup(const Json& json) {
    LevelupSystem::Data data;
    // For anything but an object the defaults of Data stay; for an object each counter is
    // overwritten, with 0 where the member is missing.
    if (!json.is_object()) return data;
    data.currentLvl = Int(json, "currentLvl");
    data.pointsAtCurrentLvl = Int(json, "pointsAtCurrentLvl");
    data.totalPoints = Int(json, "totalPoints");
    data.currentCombo = Int(json, "currentCombo");
    data.bestCombo = Int(json, "bestCombo");
    data.bestScore = Int(json, "bestScore");
    data.missedCombo = Int(json, "missedCombo");
    data.clearGridCount = Int(json, "clearGridCount");
    // An object such as {"Name": 3} gives one count per key, and an array of {"Key": "Name",
    // "Value": 3} pairs gives the same map. Unknown gems are skipped, and a repeated key keeps its
    // last count.
    const Json& gems = Member(json, "gems");
    if (gems.is_object()) {
        for (const auto& [key, value] : gems.items()) {
            BlockID id = BlockID::Empty;
            if (EnumKey(key, id)) data.gems[id] = LooseJson::IntOf(value);
        }
    } else if (gems.is_array()) {
        // The earlier form kept dictionaries as key/value pairs.
        for (const Json& pair : gems) {
            BlockID id = BlockID::Empty;
            if (EnumKey(LooseJson::TextOf(pair, "Key"), id)) data.gems[id] = Int(pair, "Value");
        }
    }
    return data;
}

// ---- requirementsProgress

constexpr std::pair<LevelDesign::LevelMode, const char*> GoalKindNames[] = {
    {LevelDesign::LevelMode::Score, "Score"},         {LevelDesign::LevelMode::RemoveBlock, "RemoveBlock"},
    {LevelDesign::LevelMode::LadyBug, "LadyBug"},     {LevelDesign::LevelMode::CollectGem, "CollectGem"},
    {LevelDesign::LevelMode::TimeBomb, "TimeBomb"},   {LevelDesign::LevelMode::CollectStar, "CollectStar"},
    {LevelDesign::LevelMode::CollectBee, "CollectBee"},
};

// The number is the fallback for a value outside the table, such as a combination of flags, so
// that different kinds still get different keys.
std::string GoalKindName(LevelDesign::LevelMode kind) {
    for (const auto& [value, name] : GoalKindNames)
        if (value == kind) return name;
    return std::to_string(static_cast<int32_t>(kind));
}

// A goal kind by name or by its flag value; only single known kinds.
bool GoalKindKey(const std::string& key, LevelDesign::LevelMode& out) {
    for (const auto& [value, name] : GoalKindNames) {
        // Both forms of each row are compared, so if a kind's value were 4, "4" and its name would
        // lead to the same kind. A combination of flags matches no row and is refused, with `out`
        // left as it was.
        if (key == name || key == std::to_string(static_cast<int32_t>(value))) {
            out = value;
            return true;
        }
    }
    return false;
}

Json WriteRequirements(const ProgressData::RequirementsMap& map) {
    Json out = Json::object();
    for (const auto& [mode, goals] : map) {
        Json list = Json::array();
        for (const auto& goal : goals) list.push_back({{"ID", goal.ID}, {"Progress", goal.Progress}, {"Goal", goal.Goal}});
        out[GoalKindName(mode)] = std::move(list);
    }
    return out;
}

std::vector<GameplayManager::Requirements> ReadGoalList(const Json& list) {
    std::vector<GameplayManager::Requirements> goals;
    if (!list.is_array()) return goals;
    // Each element gives one goal, even one whose members are missing, so the list keeps its
    // length and order.
    for (const Json& entry : list) {
        GameplayManager::Requirements goal;
        goal.ID = LooseJson::TextOf(entry, "ID");
        goal.Progress = Int(entry, "Progress");
        goal.Goal = Int(entry, "Goal");
        goals.push_back(std::move(goal));
    }
    return goals;
}

ProgressData::RequirementsMap ReadRequirements(const Json& json) {
    ProgressData::RequirementsMap map;
    // The object is the form WriteRequirements produces; an array of Key/Value pairs is read as
    // well. Unknown kinds are skipped, while a known kind whose value is no list still gets an
    // entry, with no goals in it.
    if (json.is_object()) {
        for (const auto& [key, list] : json.items()) {
            LevelDesign::LevelMode mode = LevelDesign::LevelMode::None;
            // If a kind occurs by number and by name, the list read last replaces the other. The
            // library's default object sorts its keys, digits before letters, so the name wins.
            if (GoalKindKey(key, mode)) map[mode] = ReadGoalList(list);
        }
    } else if (json.is_array()) {
        for (const Json& pair : json) {
            LevelDesign::LevelMode mode = LevelDesign::LevelMode::None;
            const Json& key = Member(pair, "Key");
            // A numeric key is turned into text for GoalKindKey: 4 becomes "4" and is compared
            // with the flag values in decimal.
            const std::string keyText = key.is_number() ? std::to_string(LooseJson::IntOf(key)) : LooseJson::TextOf(key);
            if (GoalKindKey(keyText, mode)) map[mode] = ReadGoalList(Member(pair, "Value"));
        }
    }
    return map;
}

// ---- puzzleData

template <class T, class W>
Json OptionalList(const std::optional<std::vector<T>>& list, W&& write) {
    // An absent list is written as null, a present but empty one as []. ReadOptionalList keeps
    // them apart and turns null back into nullopt and [] into an empty vector.
    if (!list) return nullptr;
    Json out = Json::array();
    for (const T& entry : *list) out.push_back(write(entry));
    return out;
}

template <class T, class R>
std::optional<std::vector<T>> ReadOptionalList(const Json& object, const char* key, R&& read) {
    const Json& list = Member(object, key);
    if (!list.is_array()) return std::nullopt;
    std::vector<T> out;
    for (const Json& entry : list) out.push_back(read(entry));
    return out;
}

Json WritePuzzle(const LevelDesign::PuzzleData& puzzle) {
    // Mode is written as a number, unlike the goal kinds, because a puzzle's mode is a set of
    // flags and a combination has no single name. ReadPuzzle casts the number back unchanged.
    Json out{{"Id", puzzle.Id},
             {"Mode", static_cast<int32_t>(puzzle.Mode)},
             {"InitNormalBlocks", puzzle.InitNormalBlocks},
             {"InitialShapeConfig", {{"InitialShapeId", puzzle.InitialShapeConfig.InitialShapeId}}}};
    // A config the puzzle lacks is left out, and ReadPuzzle then leaves its optional empty. A
    // config whose list is absent still goes out, with null as the list.
    if (puzzle.ScoreModeConfig) out["ScoreModeConfig"] = {{"Score", puzzle.ScoreModeConfig->Score}};
    if (puzzle.RemoveBlockModeConfig)
        out["RemoveBlockModeConfig"] = {{"Blocks", OptionalList(puzzle.RemoveBlockModeConfig->Blocks, [](const auto& b) {
                                             return Json{{"Hp", b.Hp}, {"Amount", b.Amount}};
                                         })}};
    if (puzzle.LadyBugModeConfig)
        out["LadyBugModeConfig"] = {{"LadyBugs", OptionalList(puzzle.LadyBugModeConfig->LadyBugs, [](const auto& b) {
                                         return Json{{"Id", b.Id}, {"Amount", b.Amount}};
                                     })}};
    if (puzzle.CollectGemModeConfig)
        out["CollectGemModeConfig"] = {{"Gems", OptionalList(puzzle.CollectGemModeConfig->Gems, [](const auto& g) {
                                            return Json{{"Id", g.Id}, {"Amount", g.Amount}};
                                        })}};
    if (puzzle.TimeBombModeConfig)
        out["TimeBombModeConfig"] = {{"TimeBombs", OptionalList(puzzle.TimeBombModeConfig->TimeBombs, [](const auto& t) {
                                          return Json{{"Time", t.Time}, {"Amount", t.Amount}};
                                      })}};
    if (puzzle.CollectStarModeConfig)
        out["CollectStarModeConfig"] = {{"InitStars", puzzle.CollectStarModeConfig->InitStars},
                                        {"AmountRequired", puzzle.CollectStarModeConfig->AmountRequired}};
    if (puzzle.CollectBeeModeConfig)
        out["CollectBeeModeConfig"] = {{"HiveAmount", puzzle.CollectBeeModeConfig->HiveAmount},
                                       {"BeeRequired", puzzle.CollectBeeModeConfig->BeeRequired}};
    return out;
}

LevelDesign::PuzzleData ReadPuzzle(const Json& json) {
    using namespace LevelDesign;
    PuzzleData puzzle;
    puzzle.Id = Int(json, "Id");
    puzzle.Mode = static_cast<LevelMode>(Int(json, "Mode"));
    puzzle.InitNormalBlocks = Int(json, "InitNormalBlocks");
    // Without InitialShapeConfig, Text looks into null and gives empty text, which the puzzle
    // board takes as no initial shape.
    puzzle.InitialShapeConfig.InitialShapeId = Text(Member(json, "InitialShapeConfig"), "InitialShapeId");
    // Any object fills the optional, even an empty one: {} gives a config with Score 0, while null
    // or a missing member gives none. The configs below follow the same rule.
    if (const Json& c = Member(json, "ScoreModeConfig"); c.is_object()) {
        puzzle.ScoreModeConfig.emplace();
        puzzle.ScoreModeConfig->Score = Int(c, "Score");
    }
    if (const Json& c = Member(json, "RemoveBlockModeConfig"); c.is_object()) {
        puzzle.RemoveBlockModeConfig.emplace();
        // BlockConfig is filled by position, Hp first and Amount second, so these two reads have
        // to follow the order of its fields.
        puzzle.RemoveBlockModeConfig->Blocks = ReadOptionalList<BlockConfig>(
            c, "Blocks", [](const Json& e) { return BlockConfig{Int(e, "Hp"), Int(e, "Amount")}; });
    }
    if (const Json& c = Member(json, "LadyBugModeConfig"); c.is_object()) {
        puzzle.LadyBugModeConfig.emplace();
        puzzle.LadyBugModeConfig->LadyBugs = ReadOptionalList<LadyBugConfig>(c, "LadyBugs", [](const Json& e) {
            LadyBugConfig bug;
            bug.Id = Text(e, "Id");
            bug.Amount = Int(e, "Amount");
            return bug;
        });
    }
    if (const Json& c = Member(json, "CollectGemModeConfig"); c.is_object()) {
        puzzle.CollectGemModeConfig.emplace();
        puzzle.CollectGemModeConfig->Gems = ReadOptionalList<GemConfig>(c, "Gems", [](const Json& e) {
            GemConfig gem;
            gem.Id = Text(e, "Id");
            gem.Amount = Int(e, "Amount");
            return gem;
        });
    }
    if (const Json& c = Member(json, "TimeBombModeConfig"); c.is_object()) {
        puzzle.TimeBombModeConfig.emplace();
        puzzle.TimeBombModeConfig->TimeBombs = ReadOptionalList<TimeBombConfig>(
            c, "TimeBombs", [](const Json& e) { return TimeBombConfig{Int(e, "Time"), Int(e, "Amount")}; });
    }
    if (const Json& c = Member(json, "CollectStarModeConfig"); c.is_object()) {
        puzzle.CollectStarModeConfig.emplace();
        puzzle.CollectStarModeConfig->InitStars = Int(c, "InitStars");
        puzzle.CollectStarModeConfig->AmountRequired = Int(c, "AmountRequired");
    }
    if (const Json& c = Member(json, "CollectBeeModeConfig"); c.is_object()) {
        puzzle.CollectBeeModeConfig.emplace();
        puzzle.CollectBeeModeConfig->HiveAmount = Int(c, "HiveAmount");
        puzzle.CollectBeeModeConfig->BeeRequired = Int(c, "BeeRequired");
    }
    return puzzle;
}

// ---- scoreModeMultiplierSpawner

Json WriteSpawner(const Gameplay::ScoreModeMultiplierSpawner& spawner) {
    // Null tells a spawner without a config from one whose values are all 0; ReadSpawner sets
    // ConfigData only for an object.
    Json config = nullptr;
    if (spawner.ConfigData) {
        const auto& c = *spawner.ConfigData;
        // LevelsActive is null when absent and [] when empty. Both branches of the choice are
        // wrapped as Json because a conditional expression needs one common type.
        config = {{"BaseMultiplier", c.BaseMultiplier},
                  {"LevelsActive", c.LevelsActive ? Json(*c.LevelsActive) : Json(nullptr)},
                  {"MultiplierMaxValue", c.MultiplierMaxValue},
                  {"MultiplierMinValue", c.MultiplierMinValue},
                  {"MaxMovesToSpawn", c.MaxMovesToSpawn},
                  {"MinMovesToSpawn", c.MinMovesToSpawn},
                  {"MaxSpawnAmount", c.MaxSpawnAmount},
                  {"MinSpawnAmount", c.MinSpawnAmount}};
    }
    Json values = Json::object();
    // JSON keys are text, so ids are written in decimal: id 17 with value 3 becomes "17": 3, which
    // ReadSpawner parses back.
    for (const auto& [id, value] : spawner.SpawnedValues) values[std::to_string(id)] = value;
    return Json{{"IsActive", spawner.IsActive},
                {"ConfigData", std::move(config)},
                {"SpawnedValues", std::move(values)},
                {"MovesRemainingToSpawn", spawner.MovesRemainingToSpawn}};
}

Gameplay::ScoreModeMultiplierSpawner ReadSpawner(const Json& json) {
    Gameplay::ScoreModeMultiplierSpawner spawner;
    spawner.IsActive = Bool(json, "IsActive");
    spawner.MovesRemainingToSpawn = Int(json, "MovesRemainingToSpawn");
    if (const Json& c = Member(json, "ConfigData"); c.is_object()) {
        Gameplay::ScoreModeMultiplierSpawnerConfig config;
        config.BaseMultiplier = Int(c, "BaseMultiplier");
        if (const Json& levels = Member(c, "LevelsActive"); levels.is_array()) {
            config.LevelsActive.emplace();
            for (const Json& level : levels) config.LevelsActive->push_back(LooseJson::IntOf(level));
        }
        config.MultiplierMaxValue = Int(c, "MultiplierMaxValue");
        config.MultiplierMinValue = Int(c, "MultiplierMinValue");
        config.MaxMovesToSpawn = Int(c, "MaxMovesToSpawn");
        config.MinMovesToSpawn = Int(c, "MinMovesToSpawn");
        config.MaxSpawnAmount = Int(c, "MaxSpawnAmount");
        config.MinSpawnAmount = Int(c, "MinSpawnAmount");
        spawner.ConfigData = std::move(config);
    }
    if (const Json& values = Member(json, "SpawnedValues"); values.is_object()) {
        for (const auto& [key, value] : values.items()) {
            // "17": 3 is kept; "17": 0 is dropped for its amount, and "x": 3 because its key gives
            // no id.
            auto id = LooseJson::TryParseInt32(key);
            const int32_t amount = LooseJson::IntOf(value);
            // Only values above 0 are carried; anything else is no value.
            if (id && amount > 0) spawner.SpawnedValues[*id] = amount;
        }
    }
    return spawner;
}

} // namespace

Json ProgressDataJson::Write(const ProgressData& data) {
    Json shapes = Json::array();
    for (const ShapeInfo& shape : data.currentShapesInfo) shapes.push_back(WriteShape(shape));
    // The goals differ from the other shared parts in their null form: without a map {} is
    // written, while a missing puzzle or spawner becomes null.
    Json out{{"gridData", data.gridData},
             {"currentShapesInfo", std::move(shapes)},
             {"score", data.score},
             {"totalLinesCompleted", data.totalLinesCompleted},
             {"rescueDone", data.rescueDone},
             {"totalShapesPlaced", data.totalShapesPlaced},
             {"levelupSystemData", WriteLevelup(data.levelupSystemData)},
             {"requirementsProgress", data.requirementsProgress ? WriteRequirements(*data.requirementsProgress) : Json::object()}};
    out["puzzleData"] = data.puzzleData ? WritePuzzle(*data.puzzleData) : Json(nullptr);
    out["scoreModeMultiplierSpawner"] =
        data.scoreModeMultiplierSpawner ? WriteSpawner(*data.scoreModeMultiplierSpawner) : Json(nullptr);
    return out;
}

std::shared_ptr<ProgressData> ProgressDataJson::Read(const Json& stored) {
    // Null means no record at all. An empty object {} still gives a record, with its counters at
    // 0, no rows and no goals.
    if (!stored.is_object()) return nullptr;
    auto data = std::make_shared<ProgressData>();
    ForEach(stored, "gridData", [&](const Json& row) { data->gridData.push_back(LooseJson::TextOf(row)); });
    ForEach(stored, "currentShapesInfo", [&](const Json& shape) { data->currentShapesInfo.push_back(ReadShape(shape)); });
    data->score = Int(stored, "score");
    data->totalLinesCompleted = Int(stored, "totalLinesCompleted");
    data->rescueDone = Bool(stored, "rescueDone");
    data->totalShapesPlaced = Int(stored, "totalShapesPlaced");
    if (const Json& levelup = Member(stored, "levelupSystemData"); levelup.is_object())
        data->levelupSystemData = ReadLevelup(levelup);
    // The goals are replaced in any case, so the pointer is not null after reading; absent goals
    // give an empty map, for which CanRestoreGoals answers false.
    data->requirementsProgress = std::make_shared<ProgressData::RequirementsMap>(ReadRequirements(Member(stored, "requirementsProgress")));
    // If the puzzle is missing, puzzleData stays null and CanRestoreGoals refuses the record.
    // Modes that need no goals can still use its board and shapes.
    if (const Json& puzzle = Member(stored, "puzzleData"); puzzle.is_object())
        data->puzzleData = std::make_shared<LevelDesign::PuzzleData>(ReadPuzzle(puzzle));
    if (const Json& spawner = Member(stored, "scoreModeMultiplierSpawner"); spawner.is_object())
        data->scoreModeMultiplierSpawner = std::make_shared<Gameplay::ScoreModeMultiplierSpawner>(ReadSpawner(spawner));
    return data;
}
