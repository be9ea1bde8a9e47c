#pragma once

// The free cells of a board of up to 11 x 11 as bits: cell (r, c) is bit
// r * Side + c. A shape test shifts the free bits once per tile and keeps the
// anchors from which the whole shape stays on the board.
class BoardBits {
public:
    using Word = unsigned __int128;
    static constexpr int MaxSide = 11;

    BoardBits() = default;
    explicit BoardBits(int side) { Resize(side); }

    // Every cell occupied; sides above MaxSide are not representable.
    void Resize(int side);
    // Every cell occupied, same side.
    void Clear() { free = 0; }
    int Side() const { return side; }
    bool Supported() const { return side > 0 && side <= MaxSide; }
    void SetFree(int row, int column, bool free);
    bool IsFree(int row, int column) const;
    Word Free() const { return free; }
    // Anchors from which a box of rows x columns lies on the board.
    Word AnchorsFor(int rows, int columns) const;

private:
    int side = 0;
    Word free = 0;
    // Indexed [rows - 1][columns - 1]; filled by Resize.
    Word inBoard[MaxSide][MaxSide] = {};
};
