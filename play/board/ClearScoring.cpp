/*
 * Turns the counts of a finished clear into points, from cells to lines to a base to the scaled
 * sum.
 */
#include "play/board/ClearScoring.h"

#include <cmath>

int ClearScoring::LinesOfClear(int filledCells) {
    return static_cast<int>(std::nearbyint(static_cast<float>(filledCells) / 9.0f));
}

// With combo counted through these lines, 2 lines ending at 3 give (6 - 3) * 50 + 200 = 350, which
// is 150 + 200.
int ClearScoring::ClassicBase(int lines, int combo) {
    return (lines * combo - (lines + lines * lines) / 2) * 50 + lines * 100;
}

int ClearScoring::JourneyBase(int baseScorePerLine, int lines, int comboFactor) {
    return baseScorePerLine * lines * comboFactor;
}

int ClearScoring::Points(float multiplier, int gemBonus, int lines, int base) {
    const float sum = static_cast<float>(gemBonus + (lines == 0 ? 1 : 0) + base);
    return static_cast<int>(std::trunc(multiplier * sum));
}

int ClearScoring::FullBoardPoints(int fullGridClearScore, float multiplier) {
    return static_cast<int>(std::trunc(static_cast<float>(fullGridClearScore) * multiplier));
}
