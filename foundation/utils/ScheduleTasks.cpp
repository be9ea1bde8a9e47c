/*
 * Polls the queued tasks once per Update and runs those that are ready. Finished tasks are
 * collected in removedTasks and erased only after the walk, so indices stay valid while running
 * actions append new tasks.
 */
#include "foundation/utils/ScheduleTasks.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <exception>

void ScheduleTasks::AddTask(std::function<void()> task, std::function<bool()> delayCondition) {
    tasks.push_back(std::make_shared<ScheduleTask>(std::move(task), std::move(delayCondition)));
}

void ScheduleTasks::AddTask(std::function<void()> task, float delayTime) {
    tasks.push_back(std::make_shared<DelayTask>(std::move(task), delayTime));
}

void ScheduleTasks::Update() {
    // Tasks finished in the previous Update, with whatever their actions captured, are released
    // here.
    removedTasks.clear();
    float deltaTime = GetRuntime().Time().DeltaTime();
    // By index: a task added by a running action is checked in this same walk.
    for (size_t i = 0; i < tasks.size(); ++i) {
        // The copied pointer stays valid if an action adds a task and the vector reallocates.
        std::shared_ptr<Task> task = tasks[i];
        if (!task->ConditionCompleted(deltaTime)) continue;
        try {
            task->Run();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[ScheduleTasks] Update: ") + e.what());
        } catch (...) {
            engine::Log::Error("[ScheduleTasks] Update: unknown exception");
        }
        // A task whose action threw is removed as well, so it is not retried.
        removedTasks.push_back(task);
    }
    for (const auto& done : removedTasks) tasks.erase(std::remove(tasks.begin(), tasks.end(), done), tasks.end());
}
