#pragma once

// The point formulas of a clear, kept apart from the board so each can be
// checked on its own numbers.
class ClearScoring {
public:
    // Lines of a clear from its cleared filled cells: the nearest integer to n / 9.
    static int LinesOfClear(int filledCells);
    // Classic and daily: the k-th line of the current streak is worth 50 x (k + 1).
    static int ClassicBase(int lines, int combo);
    // Journey: every line is worth the base, times the streak when combos are on.
    static int JourneyBase(int baseScorePerLine, int lines, int comboFactor);
    // multiplier x (gem bonus + 1 for a lineless clear + base), truncated toward zero.
    static int Points(float multiplier, int gemBonus, int lines, int base);
    static int FullBoardPoints(int fullGridClearScore, float multiplier);
};
