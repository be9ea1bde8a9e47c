/*
 * Plays back scripted answers: Take picks the answer, Respond turns it into a callback now, later
 * or never, and DeliverLate runs the ones put off. One mutex guards the queues, the defaults and
 * the held list. It is released before a callback runs, so a callback may use the script again.
 */
#include "sdk/core/FakeScript.h"

namespace sdk {

void FakeScript::Next(std::string operation, Answer answer) {
    std::lock_guard lock(mutex);
    queued[std::move(operation)].push_back(std::move(answer));
}

void FakeScript::SetDefault(std::string operation, Answer answer) {
    std::lock_guard lock(mutex);
    defaults[std::move(operation)] = std::move(answer);
}

FakeScript::Answer FakeScript::Take(std::string_view operation) {
    std::lock_guard lock(mutex);
    // A queue that runs dry stays in the map, so it must be checked for emptiness before front().
    if (auto it = queued.find(operation); it != queued.end() && !it->second.empty()) {
        Answer answer = std::move(it->second.front());
        it->second.pop_front();
        return answer;
    }
    if (auto it = defaults.find(operation); it != defaults.end()) return it->second;
    return Answer::Succeed();
}

void FakeScript::Respond(std::string_view operation, std::function<void()> onSuccess,
                         std::function<void(const std::string&)> onFailure) {
    // The answer is used up here even when it is Late or None: with Late then Success queued, the
    // second request completes before the first.
    Answer answer = Take(operation);
    auto deliver = [answer, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](bool succeed) {
        if (succeed) {
            if (onSuccess) onSuccess();
        } else if (onFailure) {
            onFailure(answer.Reason);
        }
    };
    switch (answer.Type) {
    case Answer::Kind::Success: deliver(true); break;
    case Answer::Kind::Failure: deliver(false); break;
    case Answer::Kind::Late: {
        std::lock_guard lock(mutex);
        held.push_back([deliver, ok = answer.LateSucceeds] { deliver(ok); });
        break;
    }
    case Answer::Kind::None: break;
    }
}

size_t FakeScript::DeliverLate() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        // Swapping the list out lets a callback hold another late answer while this batch runs;
        // that one waits for the next DeliverLate and is not counted now.
        ready.swap(held);
    }
    for (auto& answer : ready) answer();
    return ready.size();
}

size_t FakeScript::LateCount() const {
    std::lock_guard lock(mutex);
    return held.size();
}

} // namespace sdk
