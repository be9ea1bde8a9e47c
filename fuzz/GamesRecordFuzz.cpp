// The local games services' record, games_record.json in the data folder, as
// the first sign-in of a launch reads it.
//  - Reading never faults; what is kept are positive scores, best first, each
//    once and at most the best few, and percentages from 0 to 100.
#include "engine/core/BoundedJson.h"
#include "fuzz/support/FuzzSupport.h"
#include "sdk/social/LocalGamesServices.h"

#include <algorithm>
#include <cmath>
#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const engine::JsonRead read = engine::ReadBoundedJson(fuzz::Text(data, size));
    if (!read) return 0;
    const sdk::LocalGamesServices::Record record = sdk::LocalGamesServices::ReadRecord(*read.Value);
    fuzz::Check(record.Scores.size() <= sdk::LocalGamesServices::BestScoresKept, "too many scores were kept");
    fuzz::Check(std::is_sorted(record.Scores.begin(), record.Scores.end(), std::greater<>()), "the scores are not best first");
    fuzz::Check(std::adjacent_find(record.Scores.begin(), record.Scores.end()) == record.Scores.end(), "a score was kept twice");
    for (int64_t score : record.Scores) fuzz::Check(score > 0, "a score of nothing was kept");
    for (const auto& [id, percent] : record.Percent)
        fuzz::Check(std::isfinite(percent) && percent >= 0 && percent <= 100, "a percentage out of range was kept");
    return 0;
}
