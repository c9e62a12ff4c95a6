/*
 * Screens addresses before the derived transport sees them: Send parks a bad one in refused_ with
 * its reason, and the next Pump fails it ahead of Poll.
 */
#include "engine/web/HttpTransport.h"

#include <algorithm>

#include "engine/web/RequestUrl.h"

namespace engine::web {

void HttpTransport::Send(std::shared_ptr<HttpExchange> exchange) {
  if (!exchange || exchange->IsDone()) return;
  if (auto problem = RequestUrl::Problem(exchange->Url())) {
    refused_.emplace_back(std::move(exchange), std::move(*problem));
    return;
  }
  Start(std::move(exchange));
}

void HttpTransport::Cancel(const HttpExchange& exchange) {
  const auto before = refused_.size();
  std::erase_if(refused_, [&](const auto& r) { return r.first.get() == &exchange; });
  // A parked request never reached Start, so Stop is called only when nothing was erased.
  if (refused_.size() == before) Stop(exchange);
}

void HttpTransport::Pump(std::int64_t realMicros) {
  if (!refused_.empty()) {
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [exchange, problem] : refused) exchange->Fail(std::move(problem));
  }
  Poll(realMicros);
}

}  // namespace engine::web
