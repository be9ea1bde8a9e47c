/*
 * Turns the classic inner-levels JSON into typed design lists and copies them into a
 * LevelupSystem. Load fetches the asset text and hands the bounded parse to Read, which fills one
 * local Design list by list; Apply is a separate step the caller takes with the result. An
 * exception anywhere in Read discards the whole Design, and Load turns it into a log line and an
 * empty result, so Apply is never handed a half-read one by Load.
 */
#include "play/levels/ClassicInnerLevelsReader.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "foundation/utils/EnumText.h"
#include "play/levels/LooseJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using LevelDesign::LooseJson;

// Gives the caller something to loop over even when the key is missing. The result is a reference,
// so the empty list has to be static to outlive the call.
const nlohmann::json& ListOf(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!LooseJson::Has(object, key)) return empty;
    const nlohmann::json& list = object.at(key);
    if (!list.is_array()) throw std::runtime_error(std::string(key) + " is not an array");
    return list;
}

// Unknown names throw instead of falling back to Empty, so one misspelt id fails the whole Read.
BlockID BlockIdOf(const nlohmann::json& value) {
    BlockID id = BlockID::Empty;
    std::string text = LooseJson::TextOf(value);
    if (!EnumText::TryParse(text, id)) throw std::runtime_error("unknown block id \"" + text + "\"");
    return id;
}

void RequireObject(const nlohmann::json& entry, const char* list) {
    if (!entry.is_object()) throw std::runtime_error(std::string(list) + " entry is not an object");
}

} // namespace

ClassicInnerLevelsReader::Design ClassicInnerLevelsReader::Read(const nlohmann::json& value) {
    if (!value.is_object()) throw std::runtime_error("classic inner levels are not an object");
    Design design;
    for (const nlohmann::json& entry : ListOf(value, "levelupData")) {
        RequireObject(entry, "levelupData");
        // Each row is filled as a local and moved into the design only when complete.
        LevelupSystem::LevelupData row;
        row.blockPoints = LooseJson::IntOf(entry, "blockPoints");
        row.nextLvlRequiredPoints = LooseJson::IntOf(entry, "nextLvlRequiredPoints");
        // A missing member gives false, but a member that is not a boolean makes nlohmann throw,
        // which rejects the design.
        row.shuffleGemList = entry.value("shuffleGemList", false);
        for (const nlohmann::json& spawn : ListOf(entry, "gemsSpawn")) {
            RequireObject(spawn, "gemsSpawn");
            LevelupSystem::GemsSpawn ids;
            for (const nlohmann::json& id : ListOf(spawn, "ids")) ids.ids.push_back(BlockIdOf(id));
            row.gemsSpawn.push_back(std::move(ids));
        }
        design.levelupData.push_back(std::move(row));
    }
    for (const nlohmann::json& entry : ListOf(value, "tileData")) {
        RequireObject(entry, "tileData");
        LevelupSystem::TileData row;
        for (const nlohmann::json& tile : ListOf(entry, "tiles")) row.tiles.push_back(LooseJson::TextOf(tile));
        // Non-numeric weights become 0 rather than being skipped, which keeps later weights at the
        // index of their tile.
        for (const nlohmann::json& ratio : ListOf(entry, "ratios"))
            row.ratios.push_back(ratio.is_number() ? ratio.get<float>() : 0.0f);
        // Weights are optional as a whole: three tiles with no ratios pass, three tiles with two
        // ratios throw.
        if (!row.ratios.empty() && row.ratios.size() != row.tiles.size())
            throw std::runtime_error("tileData ratios are not parallel to its tiles");
        design.tileData.push_back(std::move(row));
    }
    for (const nlohmann::json& entry : ListOf(value, "gameOverData")) {
        RequireObject(entry, "gameOverData");
        design.gameOverData.push_back(
            {LooseJson::TextOf(entry, "title"), LooseJson::IntOf(entry, "minIQ"), LooseJson::IntOf(entry, "maxIQ")});
    }
    for (const nlohmann::json& entry : ListOf(value, "bonusPointsData")) {
        RequireObject(entry, "bonusPointsData");
        // A missing gemID reaches BlockIdOf as a JSON null instead of failing at the lookup.
        design.bonusPointsData.push_back({BlockIdOf(entry.value("gemID", nlohmann::json())),
                                          LooseJson::IntOf(entry, "bonusPoints")});
    }
    return design;
}

std::optional<ClassicInnerLevelsReader::Design> ClassicInnerLevelsReader::Load(std::string_view assetName) {
    std::optional<std::string> text = engine::Assets::ReadText(assetName);
    if (!text) return std::nullopt;
    try {
        // Read reports bad input by throwing, as does the bounded parse, so the one handler below
        // covers both.
        return Read(engine::ReadBoundedJsonOrThrow(*text));
    } catch (const std::exception& e) {
        engine::Log::Error("[LevelupSystem] Parse " + std::string(assetName) + " error: " + e.what());
        return std::nullopt;
    }
}

// Assignment replaces the four lists outright, so applying twice does not append rows, and the
// design stays usable afterwards.
void ClassicInnerLevelsReader::Apply(const Design& design, LevelupSystem& system) {
    system.levelupData = design.levelupData;
    system.tileData = design.tileData;
    system.gameOverData = design.gameOverData;
    system.bonusPointsData = design.bonusPointsData;
}
