#pragma once

class Block;

// One entry of a breaking set: the cell and why it breaks (1 for a line or a
// booster, else the id of the gem whose effect reached it).
struct BreakingBlockData {
    Block* block = nullptr;
    int breakReason = 0;
};
