/*
 * Turns the cell content's BlockID into its UI sprite tag for the shared flight.
 */
#include "shell/pool/FlyingBlock.h"

#include "foundation/utils/Utils.h"

void FlyingBlock::Move(BlockID blockId, engine::Vector3 from, engine::Vector3 to, std::function<void()> callback) {
    FlyingPiece::Move(Utils::GetBlockSpriteTagUI(blockId), from, to, std::move(callback));
}
