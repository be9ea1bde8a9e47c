/*
 * Passes the conversion of a running game to two installed functions. While its function is
 * absent, Write gives a null JSON value and Read a null pointer; since a reader may also return
 * null, IsInstalled is what tells the two cases apart.
 */
#include "foundation/userdata/ProgressDataCodec.h"

#include "engine/core/HookSlot.h"

namespace {
struct Hooks {
    engine::HookSlot<nlohmann::json(const ProgressData&)> Write{"ProgressDataCodec::Write", "play"};
    engine::HookSlot<std::shared_ptr<ProgressData>(const nlohmann::json&)> Read{"ProgressDataCodec::Read", "play"};
};
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}
// Lists both hooks from the start, not only once the record first reads a running game.
[[maybe_unused]] const Hooks& listed = Installed();
} // namespace

void ProgressDataCodec::Install(Writer writer, Reader reader) {
    Installed().Write = std::move(writer);
    Installed().Read = std::move(reader);
}

void ProgressDataCodec::Reset() { Install({}, {}); }

// Both are required: with a reader alone, a run could be opened but not written back.
bool ProgressDataCodec::IsInstalled() { return Installed().Write && Installed().Read; }

nlohmann::json ProgressDataCodec::Write(const ProgressData& data) {
    return Installed().Write ? Installed().Write(data) : nlohmann::json();
}

std::shared_ptr<ProgressData> ProgressDataCodec::Read(const nlohmann::json& stored) {
    return Installed().Read ? Installed().Read(stored) : nullptr;
}
