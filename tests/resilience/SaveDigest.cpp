/*
 * Flattens a player record into one line, so that two records can be compared as text. The scalar
 * fields come first, then the booster and purchase lists, then one section for each entry of the
 * record's progress list. OfRun builds a run's section, either from the run in play or from the
 * one the record holds; progress still in stored form is hashed instead. Plain keeps ids from
 * breaking the line, and HashText keeps the board from swelling it.
 */
#include "resilience/SaveDigest.h"

#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"
#include "play/progress/ProgressData.h"

#include <charconv>
#include <cstdio>

namespace resilience {

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// equal values give equal text.
std::string Number(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// Ids come from design files; a space or a separator must not split the line.
std::string Plain(std::string_view text) {
    std::string out;
    for (char c : text) out += (c == ' ' || c == ';' || c == ',' || c == '|' || c == '\n') ? '_' : c;
    return out;
}

} // namespace

// Each byte is mixed in before the multiplication, which wraps modulo 2^64 as unsigned arithmetic
// does.
std::string SaveDigest::HashText(std::string_view bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string SaveDigest::OfRun(const ProgressData& run) {
    std::string rows;
    // The newline marks where a row ends: rows "ab", "c" and "a", "bc" would otherwise hash alike.
    for (const std::string& row : run.gridData) rows += row + "\n";
    std::string shapes;
    // A shape "L3" turned by 90 with the advance flag reads "L3@90+", and a bar stands between
    // shapes.
    for (const ShapeInfo& shape : run.currentShapesInfo)
        shapes += (shapes.empty() ? "" : "|") + Plain(shape.id) + "@" + Number(shape.shapeRotation) +
                  (shape.isAdvanceShape ? "+" : "");
    const LevelupSystem::Data& levels = run.levelupSystemData;
    return "score=" + std::to_string(run.score) + ",lines=" + std::to_string(run.totalLinesCompleted) +
           ",rescue=" + std::to_string(run.rescueDone) + ",placed=" + std::to_string(run.totalShapesPlaced) +
           ",level=" + std::to_string(levels.currentLvl) + ",points=" + std::to_string(levels.pointsAtCurrentLvl) +
           "/" + std::to_string(levels.totalPoints) + ",combo=" + std::to_string(levels.currentCombo) + "/" +
           std::to_string(levels.bestCombo) + ",rows=" + std::to_string(run.gridData.size()) + ":" +
           HashText(rows) + ",shapes=" + shapes;
}

std::string SaveDigest::Of(const TilvaroUserData& record) { return Of(record, LiveRun{}); }

std::string SaveDigest::Of(const TilvaroUserData& record, const LiveRun& live) {
    const SecuredData& owned = record.SecuredData;
    std::string text = "user=" + Plain(record.UserId) + ";coin=" + std::to_string(owned.Coin) +
                       ";tickets=" + std::to_string(owned.SkipAdTickets) +
                       ";noads=" + std::to_string(owned.HasBoughtNoAds) +
                       ";journey=" + std::to_string(owned.JourneyLevel) +
                       ";multiplier=" + Number(record.ScoreMultiplier.LifeTimeMultiplier) + ";boosters=";
    for (const BoosterItem& booster : owned.Boosters)
        text += EnumText::Name(booster.Id) + ":" + std::to_string(booster.Amount) + ",";
    text += ";bought=";
    for (const ShopItemBoughtTimes& bought : record.TrackingData.ShopItemBoughtTimesData)
        text += Plain(bought.ShopItemId) + ":" + std::to_string(bought.Times) + ",";
    for (const GameplayProgress& progress : record.GameplayProgressData) {
        text += ";run:" + EnumText::Name(progress.GameMode) + "=";
        // The live run stands in only for its own mode, and only where the entry holds a run
        // object.
        if (live.Run != nullptr && progress.GameMode == live.Mode && progress.ProgressData) text += OfRun(*live.Run);
        else if (progress.ProgressData) text += OfRun(*progress.ProgressData);
        else if (!progress.StoredProgressData.is_null()) text += "stored:" + HashText(progress.StoredProgressData.dump());
        else text += "none";
    }
    return text;
}

} // namespace resilience
