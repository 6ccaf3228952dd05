// Web requests against a real server on loopback: headers, time-out, size limits, pictures, awaiting.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/net/LoopbackServer.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"

namespace {

// Byte i of the RGBA pixels is i * 7 cut to eight bits, so byte 5 is 35 and byte 37 is 259 - 256 =
// 3. The picture test relies on this pattern, alpha bytes included.
std::string Png(int w, int h) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // The callback must be a plain function pointer, so the lambda captures nothing and
            // the target string travels through ctx. Appending keeps the result right however many
            // pieces the data comes in.
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

class NetWebRequest : public bvtest::EngineTest {
protected:
    // Routes are registered before Start() because the server thread reads the route table without
    // a lock once it is listening.
    void SetUp() override {
        EngineTest::SetUp();
        // A header that was not sent reads as empty text but the bar stays, so a test can tell
        // which of the two headers arrived.
        server.Route("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-One") + "|" + req.get_header_value("Pragma"),
                            "text/plain");
        });
        server.Serve("/big", std::string(64 * 1024, 'x'));
        server.Serve("/error", "broken", 500);
        server.Serve("/missing", "no", 404);
        server.Hang("/hang");
        server.Serve("/pic.png", Png(4, 3), 200, "image/png");
        // Only 5000 pixels in all, but the width alone passes the 4096 limit per side.
        server.Serve("/huge.png", Png(5000, 1), 200, "image/png");
        // Starts with the first four bytes of a PNG signature and is served as image/png, so
        // neither the type header nor a glance at the start is enough to accept it.
        server.Serve("/garbage.png", "\x89PNG but not really", 200, "image/png");
        server.Start();
    }
    // Stop() also releases the handlers waiting in /hang; without that, joining the server thread
    // could take up to their 10 seconds.
    void TearDown() override {
        engine.reset();  // closes the client's kept-alive connections, so the server stops at once
        server.Stop();
        EngineTest::TearDown();
    }
    // Returns false when the time runs out, so callers wrap it in ASSERT_TRUE and never go on to
    // read an unfinished request.
    bool Wait(const std::shared_ptr<bv::WebRequest>& r, double seconds = 5.0) {
        return bvtest::FramesUntil(
            *engine, [&] { return r->isDone(); }, seconds);
    }
    bvtest::LoopbackServer server;
};

TEST_F(NetWebRequest, GetSendsHeadersAndCompletesOnAFrame) {
    auto r = bv::WebRequest::Get(server.Url("/echo"), {{"X-One", "1"}, {"Pragma", "no-cache"}}, 5.0f);
    EXPECT_FALSE(r->isDone()) << "completion is observed in a frame, not inside Get";
    int completions = 0;
    r->SetCompletion([&](const bv::WebRequest& done) {
        ++completions;
        EXPECT_TRUE(done.isDone());
    });
    ASSERT_TRUE(Wait(r));
    EXPECT_TRUE(r->received());
    EXPECT_TRUE(r->succeeded());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), "1|no-cache");
    EXPECT_EQ(completions, 1);
    // A finished request must also have left the system's active count by the time the wait ends.
    EXPECT_EQ(bv::WebRequestSystem::Get(*engine).activeCount(), 0);
}

TEST_F(NetWebRequest, OutcomesOfTransfers) {
    // received and succeeded are separate: a 500 answer is received with its status, yet no row
    // here succeeds. Where nothing is received the status stays 0.
    struct Case {
        const char* name;
        std::string url;
        bv::WebRequest::Options options;
        bool received;
        long status;
        const char* errorPart;
    };
    bv::WebRequest::Options quick;
    // Far below both the 10 s hang and the 5 s wait, so the request's own limit is what ends it.
    quick.timeoutSeconds = 0.3f;
    bv::WebRequest::Options small;
    small.maxBodyBytes = 1000;
    bv::WebRequest::Options injected;
    // The line break in the value would end this header and begin a second Host header on the
    // wire.
    injected.headers = {{"X-Evil", "a\r\nHost: other"}};
    const std::vector<Case> cases = {
        {"server error still a response", server.Url("/error"), {}, true, 500, ""},
        {"hanging server times out", server.Url("/hang"), quick, false, 0, "timed out"},
        {"body over the limit", server.Url("/big"), small, false, 0, "larger than 1000 bytes"},
        {"closed port", "http://127.0.0.1:1/", quick, false, 0, ""},
        {"file address refused", "file:///etc/passwd", {}, false, 0, "only http and https"},
        {"header line break refused", server.Url("/echo"), injected, false, 0, "invalid header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = bv::WebRequest::Get(c.url, c.options);
        ASSERT_TRUE(Wait(r));
        EXPECT_EQ(r->received(), c.received);
        EXPECT_EQ(r->status(), c.status);
        EXPECT_FALSE(r->succeeded());
        if (!c.received) {
            EXPECT_FALSE(r->error().empty());
            // The /big reply exceeds its limit partway, and no part of it may be left in the body.
            EXPECT_TRUE(r->body().empty());
        }
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    }
}

TEST_F(NetWebRequest, PicturesDecodeWithinLimits) {
    auto ok = bv::WebRequest::GetImage(server.Url("/pic.png"), 5.0f);
    ASSERT_TRUE(Wait(ok));
    // Has to be an ASSERT, as the lines below dereference the image.
    ASSERT_NE(ok->image(), nullptr) << ok->error();
    EXPECT_TRUE(ok->succeeded());
    EXPECT_EQ(ok->image()->width, 4);
    EXPECT_EQ(ok->image()->height, 3);
    ASSERT_EQ(ok->image()->rgba.size(), 4u * 3u * 4u);
    // Byte 5 is the green of the second pixel: 5 * 7 = 35.
    EXPECT_EQ(ok->image()->rgba[5], 35);  // pixels survive the round trip

    struct Case {
        const char* path;
        std::size_t maxBytes;
        const char* errorPart;
    };
    // The 404 body is no picture either, so expecting the status in the error pins down that it is
    // reported ahead of any decoding failure. The last row fetches the picture that just
    // succeeded, leaving the byte limit as the sole cause.
    const Case bad[] = {
        {"/huge.png", bv::WebRequest::kDefaultMaxImageBytes, "larger than 4096x4096"},
        {"/garbage.png", bv::WebRequest::kDefaultMaxImageBytes, "not an image"},
        {"/missing", bv::WebRequest::kDefaultMaxImageBytes, "HTTP status 404"},
        {"/pic.png", 10, "larger than 10 bytes"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.path);
        auto r = bv::WebRequest::GetImage(server.Url(c.path), 5.0f, {}, c.maxBytes);
        ASSERT_TRUE(Wait(r));
        EXPECT_EQ(r->image(), nullptr);
        EXPECT_FALSE(r->succeeded());
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    }
}

struct Fetcher : bv::Behaviour {
    std::string got;
    int frameDone = -1;
};

TEST_F(NetWebRequest, RoutineAwaitsTheRequest) {
    auto* f = bv::SceneObject::Create("fetcher")->AddComponent<Fetcher>();
    const std::string url = server.Url("/echo");
    // The object and address are parameters, not captures: a coroutine keeps copies of its
    // parameters, while captures would die with this temporary lambda at the end of the statement.
    f->StartRoutine([](Fetcher* self, std::string address) -> bv::Routine {
        auto r = bv::WebRequest::Get(address, {{"X-One", "routine"}}, 5.0f);
        co_await r;
        self->got = r->body();
        // Written after got, so the wait below cannot end before the body is stored.
        self->frameDone = bv::Time::frameCount;
    }(f, url));
    ASSERT_TRUE(bvtest::FramesUntil(*engine, [&] { return f->frameDone >= 0; }));
    EXPECT_EQ(f->got, "routine|");
}

TEST_F(NetWebRequest, AbortAndShutdownEndPendingRequests) {
    auto aborted = bv::WebRequest::Get(server.Url("/hang"));
    std::string seen;
    aborted->SetCompletion([&](const bv::WebRequest& r) { seen = r.error(); });
    engine->Frame();
    // Abort() finishes the request on the spot: the done flag and the completion's text are
    // checked with no frame in between.
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(seen, "aborted");

    auto pending = bv::WebRequest::Get(server.Url("/hang"));
    bool called = false;
    pending->SetCompletion([&](const bv::WebRequest&) { called = true; });
    engine->Frame();
    // The shared handle outlives the engine, so the request's final state can still be read
    // afterwards.
    engine.reset();  // the engine goes away mid-transfer
    EXPECT_TRUE(pending->isDone());
    EXPECT_FALSE(pending->received());
    EXPECT_FALSE(called) << "no completion runs while the engine is torn down";
    engine = std::make_unique<bv::Engine>();
}

}  // namespace
