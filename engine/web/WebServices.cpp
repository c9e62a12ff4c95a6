#include "engine/web/WebServices.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/web/CurlHttpTransport.h"

namespace engine::web {

WebServices::WebServices(std::shared_ptr<HttpTransport> transport, std::function<std::int64_t()> realMicros)
    : transport_(transport ? std::move(transport) : std::make_shared<CurlHttpTransport>()),
      realMicros_(std::move(realMicros)) {}

void WebServices::Pump() {
  transport_->Pump(RealMicros());
}

WebServices* WebServices::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetWeb() : nullptr;
}

}  // namespace engine::web
