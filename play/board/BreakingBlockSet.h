#pragma once

#include "play/board/BreakingBlockData.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

// Cells keyed by DictId, walked in the order they entered: that order is the
// clearing order and the order of the break events.
class BreakingBlockSet {
public:
    bool Contains(int dictId) const { return index.contains(dictId); }
    BreakingBlockData* Find(int dictId);
    // Adds the entry unless its key is present; answers whether it was added.
    bool Add(Block* block, int breakReason);
    void Remove(int dictId);
    size_t Count() const { return index.size(); }
    bool Empty() const { return index.empty(); }

    // Live entries in insertion order.
    std::vector<BreakingBlockData> Entries() const;

private:
    std::vector<BreakingBlockData> entries; // removed entries keep a null block
    std::unordered_map<int, size_t> index;
};
