/*
 * Keeps breaking cells in a vector for their order and in a map from DictId to vector position for
 * lookup.
 */
#include "play/board/BreakingBlockSet.h"

#include "play/board/Block.h"

// The pointer refers into the vector, so a later Add may invalidate it.
BreakingBlockData* BreakingBlockSet::Find(int dictId) {
    auto it = index.find(dictId);
    return it == index.end() ? nullptr : &entries[it->second];
}

bool BreakingBlockSet::Add(Block* block, int breakReason) {
    const int key = block->DictId;
    if (index.contains(key)) return false;
    index.emplace(key, entries.size());
    entries.push_back({block, breakReason});
    return true;
}

void BreakingBlockSet::Remove(int dictId) {
    auto it = index.find(dictId);
    if (it == index.end()) return;
    // Erasing the element would shift the positions stored in the index.
    entries[it->second].block = nullptr;
    index.erase(it);
}

std::vector<BreakingBlockData> BreakingBlockSet::Entries() const {
    std::vector<BreakingBlockData> live;
    live.reserve(index.size());
    for (const BreakingBlockData& entry : entries)
        if (entry.block != nullptr) live.push_back(entry);
    return live;
}
