#pragma once

#include "engine/net/WebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/HttpDateText.h"
#include "foundation/time/TrustedTimeSettings.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "support/FrameDriver.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A runtime on a manual clock, a local time site answering "/time" with the
// date header the test sets, and a web client of the test's own.
class TrustedClockTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds Deadline{10};

    TrustedClockTest() {
        server.Get("/time", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(dateMutex);
            if (!date.empty()) response.set_header("Date", date);
            response.status = status;
            response.set_content("ok", "text/plain");
        });
    }

    // A refresh still in flight is let finish, so no answer outlives the test.
    ~TrustedClockTest() override {
        server.ReleaseSlow();
        if (UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance()) {
            EXPECT_TRUE(StepUntil([clock] { return !clock->IsRefreshingAsync(); }));
        }
    }

    void ServeDate(std::string header, int httpStatus = 200) {
        std::lock_guard lock(dateMutex);
        date = std::move(header);
        status = httpStatus;
    }

    TrustedTimeSettings LocalSettings(const std::string& startupPath = "/time", const std::string& refreshPath = "/time",
                                      double timeoutSeconds = 2) {
        TrustedTimeSettings settings;
        settings.StartupUrl = startupPath.rfind("http", 0) == 0 ? startupPath : server.Url(startupPath);
        settings.RefreshUrl = refreshPath.rfind("http", 0) == 0 ? refreshPath : server.Url(refreshPath);
        settings.TimeoutSeconds = timeoutSeconds;
        return settings;
    }

    UnbiasedTimeByHttp& CreateClock(TrustedTimeSettings settings, const std::string& name = "TrustedTime") {
        engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject(name);
        return object.AddComponent<UnbiasedTimeByHttp>(std::move(settings), &client);
    }

    // Steps frames until the condition holds; false after a generous deadline.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + Deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            driver.Step();
            std::this_thread::yield();
        }
        return true;
    }

    // Moves time forward in one frame, however long the span.
    void Jump(engine::Ticks ticks) {
        driver.Runtime.Time().SetMaximumDeltaTicks(ticks + driver.Delta);
        driver.Clock.Advance(ticks);
        driver.Runtime.RunFrame();
    }

    static std::string HttpDate(DateTime date) { return HttpDateText(date); }

    int64_t UnscaledMilliseconds() { return driver.Runtime.Time().UnscaledTicks() / 1000; }

    LocalHttpServer server;
    engine::WebClient client; // shut down before the server stops
    testing_support::FrameDriver driver;

private:
    std::mutex dateMutex;
    std::string date = "Mon, 01 Jan 2024 00:00:00 GMT";
    int status = 200;
};
