#pragma once
// The web side of one engine: the transport its requests travel on, pumped in frame step 2.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/log/CurrentOf.h"
#include "engine/web/HttpTransport.h"

namespace engine::web {

// Current(): the services of the running engine; nullptr without one.
class WebServices : public CurrentOf<WebServices> {
 public:
  // `transport` unset: libcurl. `realMicros` is the engine's real clock.
  WebServices(std::shared_ptr<HttpTransport> transport, std::function<std::int64_t()> realMicros);
  WebServices(const WebServices&) = delete;
  WebServices& operator=(const WebServices&) = delete;

  const std::shared_ptr<HttpTransport>& Transport() const { return transport_; }
  std::int64_t RealMicros() const { return realMicros_ ? realMicros_() : 0; }
  // Frame step 2.
  void Pump();

 private:
  std::shared_ptr<HttpTransport> transport_;
  std::function<std::int64_t()> realMicros_;
};

}  // namespace engine::web
