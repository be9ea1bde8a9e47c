#pragma once

#include "engine/net/WebClient.h"
#include "engine/tasks/MainThread.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// A local server and a client of the test's own; the test thread is the main
// thread. Waits are bounded by a generous deadline and assert outcomes only.
class WebTestFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds Deadline{10};

    void SetUp() override {
        engine::MainThread::Bind();
        engine::MainThread::Clear();
    }

    // Drains the main-thread queue until the task completes.
    template <class T>
    static bool WaitFor(const engine::Task<T>& task) {
        auto until = std::chrono::steady_clock::now() + Deadline;
        while (true) {
            engine::MainThread::Drain();
            if (task.IsCompleted()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Waits without draining, so a test can look at the moment before a drain.
    static bool WaitUntil(const std::function<bool()>& condition) {
        auto until = std::chrono::steady_clock::now() + Deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    LocalHttpServer server;
    engine::WebClient client; // declared last: shut down before the server stops
};
