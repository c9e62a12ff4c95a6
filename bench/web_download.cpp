// A 1 MiB PNG from a loopback server: through HttpClient pumped once per engine frame, against a
// blocking curl_easy_perform of the same address in the same run. BM_PumpedOverBlocking times
// the two in turn, in alternating order, and reports their ratio (target: at most 1.5).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/test/ImageFiles.h"
#include "engine/test/LoopbackHttpServer.h"
#include "engine/web/HttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
  Fixture() {
    // The image comes from a fixed last argument of 7, and its encoded size is whatever Png
    // returns, so the expected length is measured here rather than written down.
    engine::test::LoopbackHttpServer::Response r;
    r.headers.push_back("Content-Type: image/png");
    r.body = engine::test::ImageFiles::Png(512, 512, engine::test::ImageFiles::Noise(512, 512, 7));
    // Must be read before the move below hands the response to the server; both downloads compare
    // their body length with it.
    size = r.body.size();
    server.Route("/big.png", std::move(r));
    url = server.Url("/big.png");
    engine::EngineOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefs>();
    options.logToStderr = false;
    engine = std::make_unique<engine::Engine>(std::move(options));
  }
  engine::test::LoopbackHttpServer server;
  // Declared after the server, so it is destroyed first, while the server still exists.
  std::unique_ptr<engine::Engine> engine;
  std::string url;
  std::size_t size = 0;
};

// Built at the first call and shared from then on. The benchmarks call it before their timed loop,
// so encoding the image and starting the server and engine are not measured.
Fixture& Shared() {
  static Fixture f;
  return f;
}

// Steps the engine one frame at a time until the request is done and returns how many frames that
// took. A failed or short download throws, so it can't pass for a fast one.
std::int64_t Pumped(Fixture& f) {
  auto request = engine::web::HttpClient::Create(f.url);
  request->SetTimeout(10.0f);
  request->Send();
  std::int64_t frames = 0;
  while (!request->IsDone()) {
    f.engine->Step(1);
    ++frames;
  }
  if (request->IsNetworkError() || request->Body().size() != f.size) throw std::runtime_error("pumped download failed");
  return frames;
}

struct Sink {
  CURL* easy = nullptr;
  std::vector<std::uint8_t> body;
};

// Takes the declared length up front, as HttpClient does.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  curl_off_t length = -1;
  // Only the first chunk finds the body empty, so the reservation is made once. The length stays
  // -1 when curl doesn't know it, and the test above 0 keeps that from being cast to a huge size.
  if (sink->body.empty() && curl_easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
      length > 0)
    sink->body.reserve(static_cast<std::size_t>(length));
  sink->body.insert(sink->body.end(), data, data + size * count);
  // Curl takes a return other than the byte count it passed as a write error and aborts the
  // transfer.
  return size * count;
}

// Makes a new easy handle for each download, so no connection is carried over from the one before.
void Blocking(Fixture& f) {
  Sink sink;
  sink.easy = curl_easy_init();
  curl_easy_setopt(sink.easy, CURLOPT_URL, f.url.c_str());
  curl_easy_setopt(sink.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(sink.easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(sink.easy, CURLOPT_WRITEDATA, &sink);
  const CURLcode rc = curl_easy_perform(sink.easy);
  // Released before the check, so the throw below doesn't leak the handle.
  curl_easy_cleanup(sink.easy);
  if (rc != CURLE_OK || sink.body.size() != f.size) throw std::runtime_error("blocking download failed");
}

void BM_HttpClientPumpedPerFrame(benchmark::State& state) {
  Fixture& f = Shared();
  std::int64_t frames = 0;
  for (auto _ : state) frames += Pumped(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.size));
  // The frame sum is divided by the iterations: 30 frames over 10 downloads show as 3.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HttpClientPumpedPerFrame)->Unit(benchmark::kMillisecond);

void BM_CurlEasyPerform(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) Blocking(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.size));
}
BENCHMARK(BM_CurlEasyPerform)->Unit(benchmark::kMillisecond);

// Both in turn, so that load on the machine hits them alike.
void BM_PumpedOverBlocking(benchmark::State& state) {
  Fixture& f = Shared();
  double pumped = 0;
  double blocking = 0;
  bool pumpedFirst = true;
  for (auto _ : state) {
    // The order alternates: whichever goes second meets the server's threads of the first.
    for (int turn = 0; turn < 2; ++turn) {
      const auto t0 = Clock::now();
      // With pumpedFirst true, turn 0 pumps and turn 1 blocks; with it false, turn 0 blocks and
      // turn 1 pumps. Either way each runs once per iteration.
      if (pumpedFirst == (turn == 0)) {
        Pumped(f);
        pumped += std::chrono::duration<double>(Clock::now() - t0).count();
      } else {
        Blocking(f);
        blocking += std::chrono::duration<double>(Clock::now() - t0).count();
      }
    }
    pumpedFirst = !pumpedFirst;
  }
  // A ratio of the summed times, not a mean of ratios: 30 ms pumped over 24 ms blocking give 1.25.
  state.counters["ratio"] = blocking > 0 ? pumped / blocking : 0;
  state.counters["pumped_ms"] = benchmark::Counter(pumped * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["blocking_ms"] = benchmark::Counter(blocking * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PumpedOverBlocking)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
