#include "foundation/userdata/ProgressDataCodec.h"

namespace {
struct Hooks {
    ProgressDataCodec::Writer Write;
    ProgressDataCodec::Reader Read;
};
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}
} // namespace

void ProgressDataCodec::Install(Writer writer, Reader reader) {
    Installed() = {std::move(writer), std::move(reader)};
}

void ProgressDataCodec::Reset() { Installed() = {}; }

bool ProgressDataCodec::IsInstalled() { return Installed().Write && Installed().Read; }

nlohmann::json ProgressDataCodec::Write(const ProgressData& data) {
    return Installed().Write ? Installed().Write(data) : nlohmann::json();
}

std::shared_ptr<ProgressData> ProgressDataCodec::Read(const nlohmann::json& stored) {
    return Installed().Read ? Installed().Read(stored) : nullptr;
}
