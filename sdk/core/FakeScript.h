#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// How a fake SDK answers its asynchronous operations. A test scripts the next
// answers of an operation by name; an operation with no script left uses its
// default (success unless set otherwise).
class FakeScript {
public:
    struct Answer {
        enum class Kind {
            // Answers at once with success.
            Success,
            // Answers at once with a failure and this reason.
            Failure,
            // Holds the answer until the test calls DeliverLate().
            Late,
            // Never answers.
            None,
        };
        Kind Type = Kind::Success;
        std::string Reason;
        // Answers held by Late: true delivers a success, false the failure with Reason.
        bool LateSucceeds = true;

        static Answer Succeed() { return {Kind::Success, {}, true}; }
        static Answer Fail(std::string reason) { return {Kind::Failure, std::move(reason), false}; }
        static Answer LateSuccess() { return {Kind::Late, {}, true}; }
        static Answer LateFailure(std::string reason) { return {Kind::Late, std::move(reason), false}; }
        static Answer NoAnswer() { return {Kind::None, {}, true}; }
    };

    // Queues the next answer of the operation.
    void Next(std::string operation, Answer answer);
    void SetDefault(std::string operation, Answer answer);
    // Takes the next answer of the operation (its default when none is queued).
    Answer Take(std::string_view operation);

    // Runs `onSuccess` or `onFailure(reason)` as the next answer says: at once,
    // held for DeliverLate, or never.
    void Respond(std::string_view operation, std::function<void()> onSuccess,
                 std::function<void(const std::string&)> onFailure);

    // Runs every held answer in the order it was held; returns how many ran.
    size_t DeliverLate();
    size_t LateCount() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::deque<Answer>, std::less<>> queued;
    std::map<std::string, Answer, std::less<>> defaults;
    std::vector<std::function<void()>> held;
};

} // namespace sdk
