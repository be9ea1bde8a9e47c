#pragma once

namespace UserDataPack::Structures {

// A record without fields; the challenge mode's task list holds them.
struct ChallengeScoreModeTaskData {};

} // namespace UserDataPack::Structures
