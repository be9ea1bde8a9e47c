/*
 * Forwards gem design names to BlockIdUtils, so both give the same BlockID.
 */
#include "play/levels/GemDesignIds.h"

#include "play/board/BlockIdUtils.h"

BlockID GemDesignIds::ToBlockID(std::string_view designId) { return BlockIdUtils::ToBlockID(designId); }
