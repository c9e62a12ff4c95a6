// Requests on the scripted transport: when they end, how they fail, what their body decodes to,
// and who owns the decoded texture.
#include "engine/web/HttpClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/RuntimeAssets.h"
#include "engine/test/ImageFiles.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::LogLevel;
using engine::test::FakeHttpClient;
using engine::test::ImageFiles;
using engine::test::TestEngine;
using engine::web::HttpClient;

// Replies are scripted and requests counted under the exact address, so a request for another
// address does not get this one's reply.
constexpr const char* kUrl = "https://img.example.com/a.png";

// A fixed frame length makes time a matter of counting steps: nine frames of 0.1 s are 0.9 s,
// however fast the test runs.
engine::test::Options Frames(float seconds) {
  engine::test::Options o;
  o.frameDelta = seconds;
  return o;
}

// A time-out of 0 sets no limit: a held request below lasts 30 frames of 0.1 s under it. The
// returned pointer owns the request, so a caller that ignores it cancels the transfer.
std::shared_ptr<HttpClient> Sent(const std::string& url, float timeout = 0.0f) {
  auto request = HttpClient::Create(url);
  request->SetTimeout(timeout);
  request->Send();
  return request;
}

TEST(HttpClientTest, EndsAtTheFirstPumpAfterSendingNeverInsideSend) {
  TestEngine engine;
  engine.Http().ScriptText(kUrl, 200, "hello");
  auto request = Sent(kUrl);
  // The reply is ready at once, yet the request must wait for the next frame, so code that has
  // just called Send never finds it already ended.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Progress(), 0.0f);
  engine.Step(1);
  ASSERT_TRUE(request->IsDone());
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(std::string(request->Body().begin(), request->Body().end()), "hello");
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(request->ErrorText(), "");
  EXPECT_EQ(engine.Http().RequestCount(kUrl), 1);
}

// One table row: the address and the script go in, the flags, texts and counts must come out after
// a single frame.
struct OutcomeCase {
  const char* name;
  std::string url;
  // Null in rows that need no reply: addresses that are refused before the transport, and the row
  // that tests a missing script.
  std::function<void(FakeHttpClient&)> script;
  bool httpError;
  bool networkError;
  // Only the start of the error text, so that a message may go on, for instance with the address.
  std::string errorText;
  // Compared in every row, even when empty: a network error must leave no body, including the one
  // that grew past 16 MiB.
  std::string body;  // kept for HTTP errors
  // 0 where the address itself is refused. A missing script still counts 1, because it is the
  // transport that finds no reply.
  int requests;      // that reached the transport
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class RequestOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RequestOutcomes, EndAtTheFirstPumpWithTheirFlagsAndText) {
  const OutcomeCase& c = GetParam();
  TestEngine engine;
  // The script has to be in place before the request goes out.
  if (c.script) c.script(engine.Http());
  auto request = Sent(c.url);
  EXPECT_FALSE(request->IsDone()) << "never inside Send";
  engine.Step(1);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->IsHttpError(), c.httpError);
  EXPECT_EQ(request->IsNetworkError(), c.networkError);
  EXPECT_EQ(request->ErrorText().substr(0, c.errorText.size()), c.errorText) << request->ErrorText();
  EXPECT_EQ(std::string(request->Body().begin(), request->Body().end()), c.body);
  // No row may give a texture, not even the HTTP errors that keep their body.
  EXPECT_FALSE(request->DecodedTexture());
  EXPECT_EQ(engine.Http().TotalRequests(), c.requests);
}

// The NUL row passes the length 19 because the plain constructor would stop at the zero byte and
// leave a well-formed address. The oversized body is 16777217 bytes, one above the limit. Status
// 499 has no reason phrase, so only the code is expected.
INSTANTIATE_TEST_SUITE_P(
    Fake, RequestOutcomes,
    ::testing::Values(
        OutcomeCase{"NotFoundKeepsItsBody", kUrl, [](FakeHttpClient& h) { h.ScriptText(kUrl, 404, "gone"); }, true,
                    false, "HTTP/1.1 404 Not Found", "gone", 1},
        OutcomeCase{"ServerErrorKeepsItsBody", kUrl, [](FakeHttpClient& h) { h.ScriptText(kUrl, 503, "busy"); },
                    true, false, "HTTP/1.1 503 Service Unavailable", "busy", 1},
        OutcomeCase{"UnknownStatusAtFourHundredIsAnError", kUrl,
                    [](FakeHttpClient& h) { h.ScriptText(kUrl, 499, "x"); }, true, false, "HTTP/1.1 499", "x", 1},
        OutcomeCase{"ConnectionFailure", kUrl,
                    [](FakeHttpClient& h) { h.ScriptFailure(kUrl, "Cannot connect to destination host"); }, false,
                    true, "Cannot connect to destination host", "", 1},
        OutcomeCase{"NothingScripted", kUrl, nullptr, false, true, "No reply scripted for", "", 1},
        OutcomeCase{"BodyAboveSixteenMiB", kUrl,
                    [](FakeHttpClient& h) { h.ScriptBytes(kUrl, std::vector<std::uint8_t>((16u << 20) + 1u, 7)); },
                    false, true, "Response body exceeds 16 MiB", "", 1},
        OutcomeCase{"MalformedAddress", "http://exa mple.com/a.png", nullptr, false, true, "Malformed URL", "", 0},
        OutcomeCase{"NoSchemeAtAll", "just-a-word", nullptr, false, true, "Malformed URL", "", 0},
        OutcomeCase{"EmptyAddress", "", nullptr, false, true, "Malformed URL", "", 0},
        OutcomeCase{"FtpIsRefused", "ftp://example.com/a.png", nullptr, false, true, "Unsupported URL scheme 'ftp'",
                    "", 0},
        OutcomeCase{"NulInsideTheAddress", std::string("http://a.example/\0x", 19), nullptr, false, true,
                    "Malformed URL", "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HttpClientTest, TimeOutCountsOnTheEnginesRealClock) {
  TestEngine engine(Frames(0.1f));
  FakeHttpClient::Reply slow;
  slow.body = {1, 2, 3};
  // Due far beyond the 1 s time-out, so the reply cannot arrive first.
  slow.delay = 5.0f;
  engine.Http().Script(kUrl, slow);
  auto request = Sent(kUrl, 1.0f);
  engine.Step(9);  // 0.9 s
  EXPECT_FALSE(request->IsDone());
  engine.Step(1);  // 1.0 s
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_EQ(request->ErrorText(), "Request timeout");

  // A time scale changes nothing: the time-out is real time.
  engine::Time::SetScale(0.0f);
  // The scripted reply serves this request too. Five frames of 0.1 s reach the 0.5 s limit
  // although scaled time stands still.
  auto second = Sent(kUrl, 0.5f);
  engine.Step(5);
  EXPECT_TRUE(second->IsDone());
}

TEST(HttpClientTest, DelayedAndHeldRepliesAnswerWhenDue) {
  TestEngine engine(Frames(0.1f));
  FakeHttpClient::Reply delayed;
  // Due on the third frame of 0.1 s: two frames make 0.2 s, and the 10 s time-out is far away.
  delayed.delay = 0.3f;
  engine.Http().Script(kUrl, delayed);
  auto request = Sent(kUrl, 10.0f);
  engine.Step(2);
  EXPECT_FALSE(request->IsDone());
  engine.Step(1);
  EXPECT_TRUE(request->IsDone());

  FakeHttpClient::Reply held;
  held.held = true;
  // Scripting the same address again replaces the earlier reply; with the old one the request
  // would end after 0.3 s.
  engine.Http().Script(kUrl, held);
  auto waiting = Sent(kUrl);
  // Three seconds pass without an end: a held reply waits for Release and not for time.
  engine.Step(30);
  EXPECT_FALSE(waiting->IsDone());
  // The value is visible at once, without a step, unlike the end of a request.
  engine.Http().SetProgress(kUrl, 0.4f);
  EXPECT_FLOAT_EQ(waiting->Progress(), 0.4f);
  EXPECT_EQ(engine.Http().InFlight(), 1);
  // Release only lets the reply go; the request still ends in the next frame, like any other.
  engine.Http().Release(kUrl);
  engine.Step(1);
  EXPECT_TRUE(waiting->IsDone());
  EXPECT_EQ(engine.Http().InFlight(), 0);
}

TEST(HttpClientTest, AbortEndsAtOnceAndDroppingARequestCancelsIt) {
  TestEngine engine;
  FakeHttpClient::Reply held;
  held.held = true;
  engine.Http().Script(kUrl, held);
  auto request = Sent(kUrl);
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_EQ(request->ErrorText(), "Request aborted");
  // The transport has forgotten the transfer without a frame being stepped.
  EXPECT_EQ(engine.Http().InFlight(), 0);
  request->Abort();  // nothing more
  EXPECT_EQ(request->ErrorText(), "Request aborted");

  // The returned pointer is the only owner, so the request dies at the end of this statement and
  // takes its transfer with it.
  Sent(kUrl);  // dropped at once
  EXPECT_EQ(engine.Http().InFlight(), 0);

  // This address would fail as malformed at the first pump. Abort comes first, and the step
  // afterwards must not overwrite its outcome.
  auto refused = Sent("nonsense");
  refused->Abort();
  engine.Step(1);
  EXPECT_EQ(refused->ErrorText(), "Request aborted");

  auto twice = Sent(kUrl);
  // The second Send is refused with a logged error and does not reach the transport.
  twice->Send();
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "HttpClient: a request is sent once"));
  // Three requests reached this address: the aborted one, the dropped one and the first Send of
  // `twice`. A repeated transfer would make it four.
  EXPECT_EQ(engine.Http().RequestCount(kUrl), 3);
}

// The exception to the rule that nothing ends inside Send: without an engine no pump will ever
// come, so the request fails on the spot.
TEST(HttpClientTest, WithoutAnEngineARequestFailsInsteadOfWaitingForEver) {
  auto request = Sent(kUrl);
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsNetworkError());
}

TEST(HttpClientTest, DecodedTextureIsMadeOnceAndOwnedByTheEngine) {
  TestEngine engine;
  const auto pixels = ImageFiles::Gradient(6, 4);
  engine.Http().ScriptBytes(kUrl, ImageFiles::Png(6, 4, pixels));
  engine.Http().ScriptBytes("https://img.example.com/b.jpg", ImageFiles::Jpeg(8, 8, ImageFiles::Gradient(8, 8)));
  engine.Http().ScriptText("https://img.example.com/page", 200, "<html></html>");
  std::vector<std::uint8_t> cut = ImageFiles::Png(6, 4, pixels);
  // A PNG starts with an 8-byte signature and a 25-byte header chunk. Thirty bytes keep the
  // signature but cut the header, so the body is recognised as a PNG and then found damaged.
  cut.resize(30);
  engine.Http().ScriptBytes("https://img.example.com/cut.png", cut);
  // All four requests are in flight together, and the single step below ends them all.
  auto png = Sent(kUrl);
  auto jpg = Sent("https://img.example.com/b.jpg");
  auto page = Sent("https://img.example.com/page");
  auto broken = Sent("https://img.example.com/cut.png");
  EXPECT_FALSE(png->DecodedTexture()) << "not before the request ended";
  engine.Step(1);

  engine::Ref<engine::Texture> texture = png->DecodedTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 6);
  EXPECT_EQ(texture->Pixels(), pixels);
  EXPECT_EQ(png->DecodedTexture(), texture) << "decoded once";
  ASSERT_TRUE(jpg->DecodedTexture());
  EXPECT_EQ(jpg->DecodedTexture()->Height(), 8);

  EXPECT_FALSE(page->DecodedTexture()) << "a body that is no picture";
  EXPECT_FALSE(page->IsNetworkError()) << "is still a success";
  // Cleared after the step, so the warning found below must come from the DecodedTexture call:
  // decoding happens on demand and not when the request ends.
  engine.Logs().Clear();
  EXPECT_FALSE(broken->DecodedTexture());
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Warning, "cut.png gave no texture: damaged PNG"));

  auto& runtime = engine.GetEngine().GetData().Runtime();
  // Only the PNG and the JPEG count. The page and the cut file added nothing, and asking again for
  // a texture did not add another.
  EXPECT_EQ(runtime.Count(), 2u);
  // Only marks the texture; the next step removes it. The request `png` is still held here, so
  // holding the request does not keep its texture alive.
  engine::Destroy(*texture);
  EXPECT_TRUE(texture) << "alive until the destroy pass";
  engine.Step(1);
  EXPECT_FALSE(texture);
  // The JPEG's texture remains.
  EXPECT_EQ(runtime.Count(), 1u) << "its memory freed after the pass";
}

}  // namespace
}  // namespace enginetest
