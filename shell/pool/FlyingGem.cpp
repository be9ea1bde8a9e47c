/*
 * Casts the gem's number to a BlockID and flies that block's UI sprite.
 */
#include "shell/pool/FlyingGem.h"

#include "foundation/BlockID.h"
#include "foundation/utils/Utils.h"

void FlyingGem::Move(int gemBlockId, engine::Vector3 from, engine::Vector3 to, std::function<void()> callback) {
    FlyingPiece::Move(Utils::GetBlockSpriteTagUI(static_cast<BlockID>(gemBlockId)), from, to, std::move(callback));
}
