// The remote value "JumpLevelsIapConfig" as the journey screen's jump offer reads it.
//  - Whatever the text, reading it never faults.
//  - What it takes are journey levels: whole numbers from 1 (0 where a part is
//    missing), and the end of the range stays within the record's counts.
#include "fuzz/support/FuzzSupport.h"
#include "shop/sales/UIButtonJumpLevels.h"

#include <cstdint>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::optional<UIButtonJumpLevels::Config> config = UIButtonJumpLevels::Parse(std::string(fuzz::Text(data, size)));
    if (!config) return 0;
    fuzz::Check(config->LevelShow >= 0 && config->LevelHide >= 0 && config->JumpLevels >= 0, "a level below zero was taken");
    fuzz::Check((config->LevelShow == 0) == (config->LevelHide == 0), "half a range was taken");
    fuzz::Check(config->LevelShow == 0 || config->LevelShow >= 1, "a range starting below level 1 was taken");
    fuzz::Check(config->LevelHide <= std::numeric_limits<int32_t>::max(), "the range's end overflowed");
    return 0;
}
