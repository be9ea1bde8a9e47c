#pragma once

#include "foundation/core/Corvend/Singleton.h"

#include <functional>
#include <memory>
#include <vector>

// Runs queued actions on the main thread, each once, on the first frame its
// condition holds.
class ScheduleTasks : public Corvend::Singleton<ScheduleTasks> {
public:
    // One queued action, ready at once.
    class Task {
    public:
        explicit Task(std::function<void()> action) : action(std::move(action)) {}
        virtual ~Task() = default;
        virtual bool ConditionCompleted(float deltaTime) { return true; }
        void Run() {
            if (action) action();
        }

    private:
        std::function<void()> action;
    };

    // Ready when it has no condition or the condition returns true.
    class ScheduleTask : public Task {
    public:
        ScheduleTask(std::function<void()> action, std::function<bool()> delayCondition)
            : Task(std::move(action)), delayCondition(std::move(delayCondition)) {}
        bool ConditionCompleted(float) override { return !delayCondition || delayCondition(); }

    private:
        std::function<bool()> delayCondition;
    };

    // Ready once the frame times subtracted at each check bring the delay to 0.
    class DelayTask : public Task {
    public:
        DelayTask(std::function<void()> action, float delayTime) : Task(std::move(action)), delayTime(delayTime) {}
        bool ConditionCompleted(float deltaTime) override {
            delayTime -= deltaTime;
            return delayTime <= 0;
        }

    private:
        float delayTime;
    };

    void AddTask(std::function<void()> task, std::function<bool()> delayCondition);
    void AddTask(std::function<void()> task, float delayTime);

protected:
    void Update() override;

private:
    std::vector<std::shared_ptr<Task>> tasks;
    std::vector<std::shared_ptr<Task>> removedTasks;
};
