/*
 * Runs TextureDownloader against a real local HTTP server: a request goes out through WebClient,
 * and the bytes that come back are decoded into the PixelBuffer of a Task. The test thread acts as
 * the main thread, so the tests drain the MainThread queue until the task ends, then read its
 * result, its error text and the captured log. The cases cover good pictures, bad answers,
 * cancelling, refused URLs and parallel downloads. Whatever the outcome, no request may still be
 * pending when a test ends.
 */
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/services/PngCodec.h"
#include "engine/services/TextureDownloader.h"
#include "ImageBytes.h"
#include "ServicesTestSupport.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using engine::test::DrainUntilDone;
using engine::test::PatternImage;

namespace {

// A local server, a client of the test's own and a downloader on it; the test
// thread is the main thread.
class ServicesTextureDownloader : public ::testing::Test {
protected:
    // Binding makes this thread the one that drains, and clearing drops work left in the queue by
    // an earlier test. The picture is encoded before its route is registered, because the handler
    // reads png through the captured this when a request arrives.
    void SetUp() override {
        MainThread::Bind();
        MainThread::Clear();
        png = *PngCodec::Encode(original);
        server.Get("/icon.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(test::AsString(png), "image/png");
        });
    }
    void TearDown() override {
        EXPECT_EQ(downloader.PendingCount(), 0u) << "every request is let go when it ends";
        MainThread::Clear();
    }

    // Lines the downloader wrote about `url`'s path.
    size_t LinesAbout(const std::string& path) const { return log.Count("[TextureDownloader] Download: " + server.Url(path)); }

    // The unequal sides make a swap of width and height show up.
    PixelBuffer original = PatternImage(48, 20);
    std::vector<uint8_t> png;
    // Declared before the server, client and downloader, so it is destroyed after them and
    // outlives anything they log while shutting down.
    LogCapture log;
    LocalHttpServer server;
    WebClient client; // after the server: shut down before it stops
    TextureDownloader downloader{client};
};

TEST_F(ServicesTextureDownloader, DownloadsAndDecodesAPng) {
    Task<PixelBuffer> task = downloader.Download(server.Url("/icon.png"));
    // Read before the first drain, while the request still counts as pending.
    EXPECT_EQ(downloader.PendingCount(), 1u);
    ASSERT_TRUE(DrainUntilDone(task));
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    EXPECT_EQ(task.Result().Width, 48);
    EXPECT_EQ(task.Result().Height, 20);
    // PNG is lossless, so the pixels must match byte for byte, alpha included.
    EXPECT_EQ(task.Result().Rgba, original.Rgba);
    EXPECT_TRUE(log.Contains("[TextureDownloader] Download: 48x20 from "));
}

// The content type names no picture format, so the decoder has to go by the bytes themselves.
TEST_F(ServicesTextureDownloader, DownloadsAJpegWhateverTheServerCallsIt) {
    std::vector<uint8_t> jpeg = test::EncodeJpeg(test::SolidImage(16, 16, {10, 200, 30, 255}));
    server.Get("/photo", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(test::AsString(jpeg), "application/octet-stream");
    });
    Task<PixelBuffer> task = downloader.Download(server.Url("/photo"));
    ASSERT_TRUE(DrainUntilDone(task));
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    EXPECT_EQ(task.Result().Width, 16);
    // JPEG is lossy, so the green channel of a middle pixel may be off by up to 6.
    EXPECT_NEAR(task.Result().At(8, 8).g, 200, 6);
}

TEST_F(ServicesTextureDownloader, FailuresAreReportedOnceAndEndTheTask) {
    server.Get("/broken.png", [this](const httplib::Request&, httplib::Response& response) {
        // Half of the file still begins like a PNG, so it is recognised as one and fails in
        // decoding, unlike the HTML page below, which is not recognised at all.
        std::string cut = test::AsString(png).substr(0, png.size() / 2);
        response.set_content(cut, "image/png");
    });
    server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html>not a picture</html>", "image/png");
    });
    // Status 204 is a success without a body, so the error must come from the missing bytes and
    // not from the HTTP status.
    server.Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    struct Case {
        const char* Path;
        const char* Error;
    };
    const Case cases[] = {
        {"/missing.png", "HTTP 404"},
        {"/broken.png", "broken PNG"},
        {"/page", "not a PNG or JPEG picture"},
        {"/empty", "no bytes"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one line further down covers this download alone.
        log.Clear();
        Task<PixelBuffer> task = downloader.Download(server.Url(c.Path));
        ASSERT_TRUE(DrainUntilDone(task)) << c.Path;
        EXPECT_TRUE(task.Failed()) << c.Path;
        EXPECT_NE(task.Error().find(c.Error), std::string::npos) << c.Path << ": " << task.Error();
        EXPECT_EQ(LinesAbout(c.Path), 1u) << c.Path;
        EXPECT_TRUE(log.Contains(c.Error)) << c.Path;
        EXPECT_EQ(downloader.PendingCount(), 0u) << c.Path;
    }
}

TEST_F(ServicesTextureDownloader, ACancelledDownloadEndsCancelledAndIsReportedOnce) {
    CancellationTokenSource cancel;
    Task<PixelBuffer> task = downloader.Download(server.Url("/slow"), cancel.Token());
    // Waits until the server is holding the request, so the cancel hits a download that is truly
    // in flight and not one that has yet to be sent.
    ASSERT_TRUE(test::WaitUntil([&] { return server.SlowWaiting() == 1; }));
    cancel.Cancel();
    ASSERT_TRUE(DrainUntilDone(task));
    EXPECT_TRUE(task.IsCancelled());
    // The held answer is let go after the task has ended. The extra drains give it a chance to be
    // handled late, which must not add a second log line.
    server.ReleaseSlow();
    for (int i = 0; i < 3; ++i) MainThread::Drain();
    EXPECT_EQ(LinesAbout("/slow"), 1u);
    EXPECT_TRUE(log.Contains("/slow cancelled"));
}

TEST_F(ServicesTextureDownloader, RefusedUrlsAndCancelledTokensEndAtOnceWithoutARequest) {
    CancellationTokenSource cancel;
    cancel.Cancel();
    Task<PixelBuffer> refused[] = {
        downloader.Download("file:///etc/passwd"),
        downloader.Download("javascript:alert(1)"),
        downloader.Download("http://exa mple.com/a.png"),
    };
    // No drain comes first: these tasks must already have ended when Download returns.
    for (const auto& task : refused) {
        EXPECT_TRUE(task.Failed());
        EXPECT_NE(task.Error().find("refused"), std::string::npos) << task.Error();
    }
    Task<PixelBuffer> cancelled = downloader.Download(server.Url("/icon.png"), cancel.Token());
    EXPECT_TRUE(cancelled.IsCancelled());
    // The cancelled download is not among the refused ones, so three lines are expected for four
    // calls.
    EXPECT_EQ(log.Count("[TextureDownloader] Download: refused"), 3u);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(ServicesTextureDownloader, SeveralDownloadsAtOnceEachGetTheirOwnPicture) {
    PixelBuffer other = PatternImage(9, 31);
    std::vector<uint8_t> otherPng = *PngCodec::Encode(other);
    server.Get("/other.png", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(test::AsString(otherPng), "image/png");
    });
    std::vector<Task<PixelBuffer>> tasks;
    // Even indexes fetch the icon and odd ones the other picture, three of each. The two differ in
    // size and content, so answers handed to the wrong task fail the comparison.
    for (int i = 0; i < 6; ++i) tasks.push_back(downloader.Download(server.Url(i % 2 ? "/other.png" : "/icon.png")));
    EXPECT_EQ(downloader.PendingCount(), 6u);
    for (size_t i = 0; i < tasks.size(); ++i) {
        ASSERT_TRUE(DrainUntilDone(tasks[i]));
        ASSERT_TRUE(tasks[i].Succeeded()) << tasks[i].Error();
        EXPECT_EQ(tasks[i].Result().Rgba, (i % 2 ? other : original).Rgba) << i;
    }
}

} // namespace
