// The libcurl client against a loopback server this test starts on 127.0.0.1: pictures, texts,
// errors, redirects, limits and time-outs. Every wait is bounded by a few seconds of wall time.
#include "engine/web/HttpClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/test/ImageFiles.h"
#include "engine/test/LoopbackHttpServer.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::test::ImageFiles;
using engine::test::LoopbackHttpServer;
using engine::test::TestEngine;
using engine::web::HttpClient;
using Bytes = std::vector<std::uint8_t>;

// Each wait takes a fresh five seconds from this, so it bounds one wait and not a whole test:
// three PumpUntilDone calls in a row may take up to fifteen.
constexpr auto kWallLimit = std::chrono::seconds(5);

// Each test here hands these options to its TestEngine, so that requests travel over real sockets
// to the loopback server and not to the scripted transport.
engine::test::Options RealHttp() {
  engine::test::Options o;
  o.realHttp = true;
  return o;
}

// Steps frames until the request is done or the wall-clock limit passes; `each` sees every frame.
bool PumpUntilDone(TestEngine& engine, HttpClient& request, const std::function<void()>& each = {}) {
  // The end is fixed once, before the loop, and on steady_clock, so that a change of the system
  // time can neither stretch nor cut the wait.
  const auto end = std::chrono::steady_clock::now() + kWallLimit;
  while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
    // A request moves on and ends only while frames are stepped, so the loop has to step; sleeping
    // alone would wait out the whole limit.
    engine.Step(1);
    // Runs after the step and before the next IsDone test, so it also sees the frame in which the
    // request ended. Calling an empty std::function would throw, hence the test.
    if (each) each();
    // The pause gives the server and the network time to work instead of spinning through frames.
    // It is skipped once the request has ended.
    if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Asked again rather than returning false after the limit: a request that ended in the very last
  // step still counts as done.
  return request.IsDone();
}

// Copies by length, so a zero byte does not cut the text short.
std::string Text(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

// Fields other than the body keep the defaults of Response. The body is moved in, so the 16 MiB
// bodies below are not copied again here.
LoopbackHttpServer::Response BodyOf(Bytes body) {
  LoopbackHttpServer::Response r;
  r.body = std::move(body);
  return r;
}

// One table row: `routes` fills a fresh server, `path` and `timeout` shape the request, and the
// remaining fields are what must come out of it.
struct LoopbackCase {
  const char* name;
  std::function<void(LoopbackHttpServer&)> routes;
  std::string path;
  float timeout;
  // No row sets both flags: a 404 sets only this one, a failed transfer only the next, and a
  // success neither.
  bool httpError;
  bool networkError;
  std::string error;                // start of the error text
  std::string body;                 // checked when not empty
  // Also 0 for a successful answer whose body is no picture, such as plain text.
  int textureWidth;                 // 0: no texture
  // Only listed paths are checked. A count of 0 proves that a path was never asked for, as with
  // "/r6" after too many redirects.
  std::map<std::string, int> hits;  // requests the server saw per path
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name; otherwise it would
// dump the bytes of the struct.
void PrintTo(const LoopbackCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: every row builds its own server and engine in the test body, so request counts
// start from zero.
class LoopbackRequests : public ::testing::TestWithParam<LoopbackCase> {};

TEST_P(LoopbackRequests, EndAsTheServerAnswers) {
  const LoopbackCase& c = GetParam();
  // Declared before the engine and the request, so it is destroyed after them: a request still
  // under way when the test ends keeps its server until it is gone.
  LoopbackHttpServer server;
  c.routes(server);
  TestEngine engine(RealHttp());
  auto request = HttpClient::Create(server.Url(c.path));
  request->SetTimeout(c.timeout);
  request->Send();
  // Nothing has been stepped yet, so even a fast answer must not show.
  EXPECT_FALSE(request->IsDone());
  // ASSERT, because the flags, the body and the texture below have their final values only once
  // the request has ended.
  ASSERT_TRUE(PumpUntilDone(engine, *request)) << "no answer within the wall-clock limit";
  EXPECT_EQ(request->IsHttpError(), c.httpError);
  EXPECT_EQ(request->IsNetworkError(), c.networkError);
  // Compares only as many characters as the row gives. "Unsupported protocol" may be followed by
  // more text, and an empty expectation matches any text; the full text is printed on failure.
  EXPECT_EQ(request->ErrorText().substr(0, c.error.size()), c.error) << request->ErrorText();
  if (!c.body.empty()) {
    EXPECT_EQ(Text(request->Body()), c.body);
  }
  engine::Ref<engine::Texture> texture = request->DecodedTexture();
  EXPECT_EQ(texture ? texture->Width() : 0, c.textureWidth);
  for (const auto& [path, count] : c.hits) EXPECT_EQ(server.RequestCount(path), count) << path;
}

// Only the width is compared later, so the 12 x 7 picture has unequal sides: a decoder that
// swapped them would report 7 and fail.
Bytes Png(int w, int h) {
  return ImageFiles::Png(w, h, ImageFiles::Gradient(w, h));
}

// The last argument turns the row's name into the test's name, as in
// Real/LoopbackRequests.EndAsTheServerAnswers/Png. Names must therefore be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Real, LoopbackRequests,
    ::testing::Values(
        LoopbackCase{"Png", [](LoopbackHttpServer& s) { s.Route("/a.png", BodyOf(Png(12, 7))); }, "/a.png", 2.0f,
                     false, false, "", "", 12, {{"/a.png", 1}}},
        LoopbackCase{"Jpeg",
                     [](LoopbackHttpServer& s) { s.Route("/b.jpg", BodyOf(ImageFiles::Jpeg(9, 9, ImageFiles::Gradient(9, 9)))); },
                     "/b.jpg", 2.0f, false, false, "", "", 9, {{"/b.jpg", 1}}},
        LoopbackCase{"TextBody", [](LoopbackHttpServer& s) { s.RouteText("/hello", 200, "hello there"); }, "/hello",
                     2.0f, false, false, "", "hello there", 0, {{"/hello", 1}}},
        LoopbackCase{"NotFoundKeepsTheBody", [](LoopbackHttpServer& s) { s.RouteText("/gone", 404, "gone away"); },
                     "/gone", 2.0f, true, false, "HTTP/1.1 404 Not Found", "gone away", 0, {{"/gone", 1}}},
        LoopbackCase{"QueryIsPartOfThePath", [](LoopbackHttpServer& s) { s.RouteText("/q?size=2", 200, "q"); },
                     "/q?size=2", 2.0f, false, false, "", "q", 0, {{"/q?size=2", 1}}},
        LoopbackCase{"RedirectIsFollowed",
                     [](LoopbackHttpServer& s) {
                       // The target is a bare path, which the client has to resolve against the
                       // address it came from. The texture width of 3 shows that the body is the
                       // target's.
                       s.Redirect("/old", "/a.png");
                       s.Route("/a.png", BodyOf(Png(3, 3)));
                     },
                     "/old", 2.0f, false, false, "", "", 3, {{"/old", 1}, {"/a.png", 1}}},
        LoopbackCase{"FiveRedirectsAreFollowed",
                     [](LoopbackHttpServer& s) {
                       // Gives /r0 to /r1 and so on up to /r4 to /r5: five redirects and six
                       // requests, the most that still succeeds.
                       for (int i = 0; i < 5; ++i) s.Redirect("/r" + std::to_string(i), "/r" + std::to_string(i + 1));
                       s.RouteText("/r5", 200, "end");
                     },
                     "/r0", 2.0f, false, false, "", "end", 0, {{"/r0", 1}, {"/r5", 1}}},
        LoopbackCase{"SixRedirectsAreTooMany",
                     [](LoopbackHttpServer& s) {
                       // One more hop, /r5 to /r6. The client still asks for /r5, finds a sixth
                       // redirect there and stops, so /r5 is counted once and /r6 never.
                       for (int i = 0; i < 6; ++i) s.Redirect("/r" + std::to_string(i), "/r" + std::to_string(i + 1));
                       s.RouteText("/r6", 200, "end");
                     },
                     "/r0", 2.0f, false, true, "Redirect limit exceeded", "", 0, {{"/r0", 1}, {"/r5", 1}, {"/r6", 0}}},
        LoopbackCase{"RedirectToAFileIsRefused",
                     [](LoopbackHttpServer& s) { s.Redirect("/tofile", "file:///etc/passwd"); }, "/tofile", 2.0f,
                     false, true, "Unsupported protocol", "", 0, {{"/tofile", 1}}},
        LoopbackCase{"DeclaredBodyAboveTheLimit",
                     [](LoopbackHttpServer& s) { s.Route("/big", BodyOf(Bytes((16u << 20) + 1u, 1))); }, "/big", 5.0f,
                     false, true, "Response body exceeds 16 MiB", "", 0, {{"/big", 1}}},
        LoopbackCase{"UndeclaredBodyAboveTheLimit",
                     [](LoopbackHttpServer& s) {
                       // 16u << 20 is 16777216, so this body is a single byte above the limit.
                       auto r = BodyOf(Bytes((16u << 20) + 1u, 1));
                       // Without a declared length the client can only notice the excess by
                       // counting the bytes as they arrive.
                       r.sendLength = false;
                       s.Route("/stream", r);
                     },
                     "/stream", 5.0f, false, true, "Response body exceeds 16 MiB", "", 0, {{"/stream", 1}}},
        LoopbackCase{"BodyOfExactlyTheLimit",
                     [](LoopbackHttpServer& s) {
                       // Exactly 16777216 bytes must pass: the limit is inclusive. The bytes form
                       // no picture, which leaves the texture width at 0 without making the
                       // request fail.
                       auto r = BodyOf(Bytes(16u << 20, 1));
                       r.sendLength = false;
                       s.Route("/full", r);
                     },
                     "/full", 5.0f, false, false, "", "", 0, {{"/full", 1}}},
        LoopbackCase{"HangEndsAtTheTimeOut",
                     [](LoopbackHttpServer& s) {
                       LoopbackHttpServer::Response r;
                       // The server counts the request but sends no answer, so only the 0.3 s
                       // time-out can end it, well inside the wall limit.
                       r.hang = true;
                       s.Route("/hang", r);
                     },
                     "/hang", 0.3f, false, true, "Request timeout", "", 0, {{"/hang", 1}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HttpClientLoopbackTest, DripFedBodyShowsGrowingProgress) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Response drip;
  drip.body = Png(40, 40);
  // Cuts the body into at most eight pieces: 800 bytes would give pieces of 101, seven full ones
  // and a last one of 93. The added 1 also keeps the size above zero.
  drip.pieceBytes = drip.body.size() / 8 + 1;
  // Eight pauses make about 200 ms, far below the 4 s time-out, yet long enough for many frames to
  // fall between two pieces.
  drip.pieceDelayMs = 25;
  server.Route("/drip.png", drip);
  TestEngine engine(RealHttp());
  auto request = HttpClient::Create(server.Url("/drip.png"));
  request->SetTimeout(4.0f);
  request->Send();
  std::vector<float> seen;
  ASSERT_TRUE(PumpUntilDone(engine, *request, [&] {
    // Stores a value only when it differs from the last one, so the list holds the steps of the
    // progress and not one entry per frame.
    if (seen.empty() || seen.back() != request->Progress()) seen.push_back(request->Progress());
  }));
  ASSERT_FALSE(request->IsNetworkError()) << request->ErrorText();
  // Neighbours in the list always differ, so sorted here means that progress never fell back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // A client that jumped from 0 straight to 1 would pass the sorted check, but not this one.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }))
      << "progress moved in between";
  EXPECT_EQ(request->Progress(), 1.0f);
  ASSERT_TRUE(request->DecodedTexture());
  EXPECT_EQ(request->DecodedTexture()->Width(), 40);
}

TEST(HttpClientLoopbackTest, FileAddressesAndRefusedConnections) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("hexweb-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const Bytes png = Png(5, 2);
  // The stream is a temporary: it is flushed and closed at the end of this statement, before any
  // request reads the file.
  std::ofstream(dir / "pic.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                          static_cast<std::streamsize>(png.size()));
  int closedPort = 0;
  {
    // Borrows a port and gives it back at the end of the block, so that nothing listens there when
    // the request below connects.
    LoopbackHttpServer gone;
    closedPort = gone.Port();
  }
  TestEngine engine(RealHttp());
  auto file = HttpClient::Create("file://" + (dir / "pic.png").string());
  auto missing = HttpClient::Create("file://" + (dir / "none.png").string());
  auto refused = HttpClient::Create("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
  auto malformed = HttpClient::Create("http://bad host/x");
  // Goes through pointers because a braced list would copy the shared_ptrs. All four requests are
  // sent before the first step and so run side by side.
  for (auto* r : {&file, &missing, &refused, &malformed}) {
    (*r)->SetTimeout(2.0f);
    (*r)->Send();
  }
  // A malformed address needs no network, so one frame is enough for it; the other three get the
  // full wait.
  engine.Step(1);
  EXPECT_TRUE(malformed->IsDone()) << "fails at the first pump";
  EXPECT_TRUE(malformed->IsNetworkError());
  // Every call steps the same engine, so waiting for one request moves the others on too.
  for (auto* r : {&file, &missing, &refused}) ASSERT_TRUE(PumpUntilDone(engine, **r)) << (*r)->Url();
  EXPECT_FALSE(file->IsNetworkError()) << file->ErrorText();
  ASSERT_TRUE(file->DecodedTexture());
  EXPECT_EQ(file->DecodedTexture()->Width(), 5);
  EXPECT_TRUE(missing->IsNetworkError());
  EXPECT_TRUE(refused->IsNetworkError());
  fs::remove_all(dir);
}

TEST(HttpClientLoopbackTest, AbortAndEngineEndLeaveNoTransferBehind) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Response hang;
  hang.hang = true;
  server.Route("/hang", hang);
  // Lives outside the block so that the request is still held when the engine has been destroyed.
  std::shared_ptr<HttpClient> outlives;
  {
    TestEngine engine(RealHttp());
    auto aborted = HttpClient::Create(server.Url("/hang"));
    aborted->Send();
    // Waiting until the server has counted the request makes sure that Abort meets a transfer
    // under way and not one that is merely queued.
    const auto end = std::chrono::steady_clock::now() + kWallLimit;
    while (server.RequestCount("/hang") < 1 && std::chrono::steady_clock::now() < end) engine.Step(1);
    ASSERT_EQ(server.RequestCount("/hang"), 1) << "the request reached the server";
    // No step follows before the checks: Abort ends the request by itself.
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->ErrorText(), "Request aborted");
    outlives = HttpClient::Create(server.Url("/hang"));
    outlives->Send();
    // A few frames start the second transfer; the block then closes and destroys the engine while
    // it still hangs.
    engine.Step(3);
  }
  // The end of the engine does not turn the request into a failure: without frames it simply stays
  // unfinished.
  EXPECT_FALSE(outlives->IsDone()) << "the engine ended under it";
  outlives.reset();  // its transport is gone: dropping it touches nothing
  server.Stop();
}

}  // namespace
}  // namespace enginetest
