#pragma once
// What carries requests: libcurl on the network (CurlHttpTransport), scripted answers in tests
// (test::FakeHttpClient). The engine pumps its transport once a frame, in frame step 2; a
// request whose address cannot be fetched fails at the first pump after it was sent.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/HttpExchange.h"

namespace engine::web {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // Starts carrying the request.
  void Send(std::shared_ptr<HttpExchange> exchange);
  // Drops a request that has not ended (aborted or abandoned); it gets no outcome from here.
  void Cancel(const HttpExchange& exchange);
  // Moves every request along; `realMicros` is the engine's real clock.
  void Pump(std::int64_t realMicros);

 protected:
  virtual void Start(std::shared_ptr<HttpExchange> exchange) = 0;
  virtual void Stop(const HttpExchange& exchange) = 0;
  virtual void Poll(std::int64_t realMicros) = 0;

 private:
  std::vector<std::pair<std::shared_ptr<HttpExchange>, std::string>> refused_;
};

}  // namespace engine::web
