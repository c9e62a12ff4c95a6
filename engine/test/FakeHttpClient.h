#pragma once
// Scripted web answers for tests, per address: each request to an address gets the reply
// scripted for it (an address without one fails as a network error). Time-outs and delays count
// on the engine's real clock (virtual in tests), so runs are repeatable.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/HttpTransport.h"

namespace engine::test {

class FakeHttpClient final : public web::HttpTransport {
 public:
  struct Reply {
    long status = 200;
    std::vector<std::uint8_t> body;
    // Set: the request fails as a network error with this text (status and body unused).
    std::string networkError;
    // Real seconds from sending to the answer (0: the first pump after sending).
    float delay = 0.0f;
    // Answers only after Release(address): a request that hangs until then (or its time-out).
    bool held = false;
  };

  // The reply to every later request for `url` (replacing an earlier script).
  void Script(std::string url, Reply reply);
  void ScriptText(std::string url, long status, std::string_view text);
  void ScriptBytes(std::string url, std::vector<std::uint8_t> body);
  void ScriptFailure(std::string url, std::string networkError);

  // Progress of the requests for `url` under way (clamped to [0, 1]).
  void SetProgress(std::string_view url, float progress);
  // Lets held requests for `url` answer at the next pump.
  void Release(std::string_view url);

  // Requests that reached the transport for `url` (an address that cannot be fetched never does).
  int RequestCount(std::string_view url) const;
  int TotalRequests() const { return static_cast<int>(log_.size()); }
  // Every address sent, in order.
  const std::vector<std::string>& RequestLog() const { return log_; }
  // Requests not yet answered.
  int InFlight() const { return static_cast<int>(inFlight_.size()); }

 protected:
  void Start(std::shared_ptr<web::HttpExchange> exchange) override;
  void Stop(const web::HttpExchange& exchange) override;
  void Poll(std::int64_t realMicros) override;

 private:
  struct Pending {
    std::shared_ptr<web::HttpExchange> exchange;
    Reply reply;
    bool scripted = false;
  };

  static void Answer(web::HttpExchange& exchange, const Reply& reply);

  std::map<std::string, Reply, std::less<>> scripts_;
  std::vector<Pending> inFlight_;
  std::vector<std::string> log_;
};

}  // namespace engine::test
