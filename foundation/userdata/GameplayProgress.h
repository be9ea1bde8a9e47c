#pragma once

#include "foundation/GameMode.h"
#include "foundation/userdata/ProgressDataCodec.h"

#include <memory>

// The saved running game of one mode. The record holds the very object play
// gave it, so every later save writes that object's current state.
struct GameplayProgress {
    ::GameMode GameMode = ::GameMode::Tutorial;
    std::shared_ptr<::ProgressData> ProgressData;
    // The run as read from the file, until play's codec turns it into ProgressData.
    nlohmann::json StoredProgressData;

    // ProgressData, made from the stored form first when play's codec is there.
    std::shared_ptr<::ProgressData> ResolveProgressData();
};
