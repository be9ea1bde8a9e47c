/*
 * Turns the settings JSON into a GamePlaySettings object and decides which object is in force.
 * FromJson fills a fresh object from the shapes, mode records and scores; its helpers throw on the
 * first bad value, and the catch there turns that into a logged error and nullopt, so a caller
 * never receives a half-read object. Current prefers the object given to SetCurrent and otherwise
 * uses Shipped, which loads the asset once and keeps it.
 */
#include "play/shapes/GamePlaySettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

namespace {

using nlohmann::json;

// Missing members keep the record's defaults; a member of the wrong type fails the asset.
template <class T>
void Read(const json& object, const char* key, T& field) {
    // The field's type picks the accepted JSON type. A float field also takes a whole number such
    // as 104, but an integer field refuses 104.0 and a bool field refuses 1.
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not a bool");
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + " is not an integer");
    } else {
        if (!it->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
    }
    field = it->get<T>();
}

const json& Member(const json& object, const char* key) {
    // Stands for a missing member, which callers read as keeping the defaults. It is static so
    // that the returned reference stays valid after the call. A member written as null in the file
    // is not an object and throws.
    static const json none;
    auto it = object.find(key);
    if (it == object.end()) return none;
    if (!it->is_object()) throw std::runtime_error(std::string(key) + " is not an object");
    return *it;
}

void ReadMode(const json& object, GameModeSettings& mode) {
    if (object.is_null()) return;
    Read(object, "modeEnabled", mode.modeEnabled);
    Read(object, "boardSize", mode.boardSize);
    Read(object, "subGridSize", mode.subGridSize);
    Read(object, "blockSize", mode.blockSize);
    Read(object, "subGridSpace", mode.subGridSpace);
    Read(object, "boardGridThickness", mode.boardGridThickness);
    Read(object, "blockSpace", mode.blockSpace);
    Read(object, "standardShapeAllowed", mode.standardShapeAllowed);
    Read(object, "advancedShapeAllowed", mode.advancedShapeAllowed);
    Read(object, "allowRotation", mode.allowRotation);
    Read(object, "alwaysKeepFilled", mode.alwaysKeepFilled);
    Read(object, "shapeInactiveSize", mode.shapeInactiveSize);
    Read(object, "shapeDragPositionOffset", mode.shapeDragPositionOffset);
    Read(object, "addTimeLimits", mode.addTimeLimits);
    Read(object, "addBombs", mode.addBombs);
    const json& time = Member(object, "timeSettings");
    if (!time.is_null()) {
        Read(time, "initialTime", mode.timeSettings.initialTime);
        Read(time, "addSecondsOnLineBreak", mode.timeSettings.addSecondsOnLineBreak);
    }
    const json& blast = Member(object, "blastSettings");
    if (!blast.is_null()) {
        Read(blast, "blastModeCounter", mode.blastSettings.blastModeCounter);
        Read(blast, "addBombAfterMoves", mode.blastSettings.addBombAfterMoves);
    }
    Read(object, "allowRescueGame", mode.allowRescueGame);
    Read(object, "saveProgress", mode.saveProgress);
    // Checked after all reads, so one bad mode record rejects the whole asset, even a mode that
    // play does not use.
    if (mode.blockSize <= 0) throw std::runtime_error("blockSize must be above 0");
}

// A shape is drawn as rows of '#' (tile) and '.' (hole).
ShapeTemplate ReadShape(const json& object) {
    if (!object.is_object()) throw std::runtime_error("a shape is not an object");
    ShapeTemplate shape;
    auto id = object.find("id");
    if (id == object.end() || !id->is_string() || id->get<std::string>().empty())
        throw std::runtime_error("a shape has no id");
    shape.id = id->get<std::string>();
    auto rows = object.find("tiles");
    if (rows == object.end() || !rows->is_array() || rows->empty())
        throw std::runtime_error("shape " + shape.id + " has no tile rows");
    shape.rowSize = static_cast<int>(rows->size());
    // The value -1 means no row has been read yet; the first row then sets the width that every
    // later row must match.
    shape.columnSize = -1;
    // Tiles are appended row by row, so anything left from the template's defaults would shift
    // them. The rows "##" and "#." give 2 rows, 2 columns and the tiles 1, 1, 1, 0.
    shape.tiles.clear();
    for (const json& row : *rows) {
        if (!row.is_string()) throw std::runtime_error("shape " + shape.id + " has a row that is not text");
        const std::string text = row.get<std::string>();
        if (shape.columnSize < 0) shape.columnSize = static_cast<int>(text.size());
        if (text.empty() || static_cast<int>(text.size()) != shape.columnSize)
            throw std::runtime_error("shape " + shape.id + " has rows of different lengths");
        for (char c : text) {
            if (c != '#' && c != '.') throw std::runtime_error("shape " + shape.id + " uses a character other than # and .");
            shape.tiles.push_back(c == '#');
        }
    }
    // Starting from the counted sizes lets rowSize and columnSize be left out. When present they
    // must agree: three drawn rows with a rowSize of 2 fail.
    int declaredRows = shape.rowSize, declaredColumns = shape.columnSize;
    Read(object, "rowSize", declaredRows);
    Read(object, "columnSize", declaredColumns);
    if (declaredRows != shape.rowSize || declaredColumns != shape.columnSize)
        throw std::runtime_error("shape " + shape.id + " declares a grid other than its rows");
    if (shape.TileCount() == 0) throw std::runtime_error("shape " + shape.id + " has no tile");
    Read(object, "isAdvanceShape", shape.isAdvanceShape);
    return shape;
}

// Sets only the id of its one shape; the tile grid, scores and modes come from the defaults of
// their types.
GamePlaySettings FallbackSettings() {
    GamePlaySettings settings;
    ShapeTemplate single;
    single.id = "1x1";
    settings.allBlockShapes.push_back(single);
    return settings;
}

std::shared_ptr<const GamePlaySettings>& Installed() {
    // A local static is built on first use, so it does not depend on the order of static
    // initialisation. Returning a reference lets SetCurrent replace the pointer.
    static std::shared_ptr<const GamePlaySettings> installed;
    return installed;
}

} // namespace

// The result points into allBlockShapes and is valid only while this object lives and its list is
// unchanged. Nullptr is the normal answer for an unknown id, and the shape row skips such entries.
const ShapeTemplate* GamePlaySettings::FindShape(const std::string& shapeId) const {
    for (const ShapeTemplate& shape : allBlockShapes)
        if (shape.id == shapeId) return &shape;
    return nullptr;
}

std::optional<GamePlaySettings> GamePlaySettings::FromJson(const std::string& text) {
    json root = engine::ReadBoundedJsonValue(text);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("[GamePlaySettings] FromJson: the settings are not a JSON object");
        return std::nullopt;
    }
    try {
        GamePlaySettings settings;
        // A missing list is no error and leaves the default catalogue, but one bad shape rejects
        // everything.
        if (auto shapes = root.find("allBlockShapes"); shapes != root.end()) {
            if (!shapes->is_array()) throw std::runtime_error("allBlockShapes is not an array");
            std::set<std::string> ids;
            for (const json& entry : *shapes) {
                ShapeTemplate shape = ReadShape(entry);
                // Lookups take the first match, so a second entry of an id could never be dealt.
                if (!ids.insert(shape.id).second) throw std::runtime_error("shape " + shape.id + " is listed twice");
                settings.allBlockShapes.push_back(std::move(shape));
            }
        }
        ReadMode(Member(root, "tutorialModeSettings"), settings.tutorialModeSettings);
        ReadMode(Member(root, "mode_6X6"), settings.mode_6X6);
        ReadMode(Member(root, "mode_8X8"), settings.mode_8X8);
        ReadMode(Member(root, "mode_9X9"), settings.mode_9X9);
        ReadMode(Member(root, "mode_12X12"), settings.mode_12X12);
        Read(root, "rewardOnGameOver", settings.rewardOnGameOver);
        Read(root, "giveFixedReward", settings.giveFixedReward);
        Read(root, "fixedRewardAmount", settings.fixedRewardAmount);
        Read(root, "rewardPerLineCompleted", settings.rewardPerLineCompleted);
        Read(root, "blockScore", settings.blockScore);
        Read(root, "singleLineBreakScore", settings.singleLineBreakScore);
        Read(root, "multiLineScoreMultiplier", settings.multiLineScoreMultiplier);
        return settings;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GamePlaySettings] FromJson: ") + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const GamePlaySettings> GamePlaySettings::Shipped() {
    // The initialiser runs once, so a failed read is not tried again. An absent asset and a
    // rejected one both end in the fallback, so the result is never null.
    static const std::shared_ptr<const GamePlaySettings> shipped = [] {
        std::optional<std::string> text = engine::Assets::ReadText(std::string("design/") + AssetName + ".json");
        std::optional<GamePlaySettings> parsed = text ? FromJson(*text) : std::nullopt;
        if (!parsed) {
            engine::Log::Error("[GamePlaySettings] Shipped: \"GamePlaySettings\" could not be read; only the 1x1 shape is dealt");
            parsed = FallbackSettings();
        }
        return std::make_shared<const GamePlaySettings>(std::move(*parsed));
    }();
    return shipped;
}

std::shared_ptr<const GamePlaySettings> GamePlaySettings::Current() {
    // The caller receives a share of ownership, so a holder such as the shape row keeps its
    // settings when others are installed later.
    const auto& installed = Installed();
    return installed ? installed : Shipped();
}

// Passing null brings back the shipped settings.
void GamePlaySettings::SetCurrent(std::shared_ptr<const GamePlaySettings> settings) { Installed() = std::move(settings); }

const GameModeSettings& GamePlaySettings::CurrentModeSettings() {
    // The reference carries no ownership. For installed settings it lasts only while something
    // still owns them, so it should not be kept across a SetCurrent call.
    const auto& installed = Installed();
    return installed ? installed->mode_9X9 : Shipped()->mode_9X9;
}
