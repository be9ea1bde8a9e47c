/*
 * Clones a record with its shared parts, so that the copy stays as it is while the live run goes
 * on.
 */
#include "play/progress/ProgressData.h"

ProgressData ProgressData::DeepCopy() const {
    ProgressData copy = *this;
    // Missing goals become an empty map, not a null pointer.
    copy.requirementsProgress =
        std::make_shared<RequirementsMap>(requirementsProgress ? *requirementsProgress : RequirementsMap());
    if (puzzleData) copy.puzzleData = std::make_shared<LevelDesign::PuzzleData>(*puzzleData);
    if (scoreModeMultiplierSpawner)
        copy.scoreModeMultiplierSpawner = std::make_shared<Gameplay::ScoreModeMultiplierSpawner>(*scoreModeMultiplierSpawner);
    return copy;
}
