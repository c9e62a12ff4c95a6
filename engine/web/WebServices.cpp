/*
 * Keeps the transport, a libcurl one by default, and passes it the clock reading on each Pump, or
 * 0 without a clock.
 */
#include "engine/web/WebServices.h"

#include <utility>

#include "engine/web/CurlHttpTransport.h"

namespace engine::web {

WebServices::WebServices(std::shared_ptr<HttpTransport> transport, std::function<std::int64_t()> realMicros)
    : transport_(transport ? std::move(transport) : std::make_shared<CurlHttpTransport>()),
      realMicros_(std::move(realMicros)) {}

void WebServices::Pump() {
  transport_->Pump(RealMicros());
}

}  // namespace engine::web
