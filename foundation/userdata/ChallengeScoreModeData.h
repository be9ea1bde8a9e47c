#pragma once

#include "foundation/userdata/ChallengeScoreModeTaskData.h"
#include "foundation/userdata/LimitedTimeData.h"

#include <cstdint>
#include <vector>

namespace UserDataPack::Structures {

// Kept in the record and the file as it was created; nothing reads it.
struct ChallengeScoreModeData {
    LimitedTimeData NextChallengeTime;
    std::vector<ChallengeScoreModeTaskData> Tasks;
    int32_t TryNumber = 1;
};

} // namespace UserDataPack::Structures
