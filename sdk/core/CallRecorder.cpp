/*
 * Keeps a log of named calls behind one mutex; every reader returns copies, so a result stays
 * valid while other threads record more calls or clear the log.
 */
#include "sdk/core/CallRecorder.h"

namespace sdk {

void CallRecorder::Record(std::string name, nlohmann::json args) {
    std::lock_guard lock(mutex);
    calls.push_back({std::move(name), std::move(args)});
}

std::vector<CallRecorder::Call> CallRecorder::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::vector<CallRecorder::Call> CallRecorder::Calls(std::string_view name) const {
    std::lock_guard lock(mutex);
    std::vector<Call> out;
    for (const auto& call : calls)
        if (call.Name == name) out.push_back(call);
    return out;
}

std::vector<std::string> CallRecorder::Names() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    out.reserve(calls.size());
    for (const auto& call : calls) out.push_back(call.Name);
    return out;
}

size_t CallRecorder::Count(std::string_view name) const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (const auto& call : calls)
        if (call.Name == name) ++n;
    return n;
}

CallRecorder::Call CallRecorder::Last(std::string_view name) const {
    std::lock_guard lock(mutex);
    // Walks from the newest call back, so with A, B, A recorded, asking for A returns the third
    // and stops there.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->Name == name) return *it;
    // The null Args tells this apart from a recorded call without arguments, which carries an
    // empty object by default.
    return {std::string(name), nullptr};
}

void CallRecorder::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
}

} // namespace sdk
