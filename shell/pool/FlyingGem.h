#pragma once

#include "shell/pool/FlyingPiece.h"

// A gem flying onto the board.
class FlyingGem : public FlyingPiece {
public:
    // `gemBlockId` is the gem's BlockID value; it flies the UI picture of that gem.
    void Move(int gemBlockId, engine::Vector3 from, engine::Vector3 to, std::function<void()> callback = {});
};
