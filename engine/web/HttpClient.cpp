/*
 * Wraps one HttpExchange in a single-use request: settings go in before Send, then the current
 * engine's transport shares the exchange and completes it. The client holds the transport weakly,
 * so it never keeps it alive and can still cancel through it.
 */
#include "engine/web/HttpClient.h"

#include "engine/assets/RuntimeAssets.h"
#include "engine/log/Debug.h"
#include "engine/render/ImageDecoder.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/web/WebServices.h"

namespace engine::web {

HttpClient::HttpClient(Key, std::string url) : exchange_(std::make_shared<HttpExchange>(std::move(url))) {}

std::shared_ptr<HttpClient> HttpClient::Create(std::string url) {
  return std::make_shared<HttpClient>(Key{}, std::move(url));
}

HttpClient::~HttpClient() {
  if (exchange_->IsDone()) return;
  if (auto transport = transport_.lock()) transport->Cancel(*exchange_);
}

void HttpClient::SetTimeout(float seconds) {
  if (sent_) {
    Debug::LogWarning("HttpClient: the time-out of a sent request cannot change (" + Url() + ")");
    return;
  }
  // Zero means no time-out; negative values and NaN end up there as well, since the comparison is
  // false for them.
  exchange_->SetTimeoutMicros(seconds > 0.0f ? DurationToMicros(seconds) : 0);
}

float HttpClient::Timeout() const {
  return static_cast<float>(static_cast<double>(exchange_->TimeoutMicros()) * 1e-6);
}

void HttpClient::Send() {
  if (sent_) {
    Debug::LogError("HttpClient: a request is sent once (" + Url() + ")");
    return;
  }
  // Set before the checks below, so a request that fails for want of an engine cannot be sent
  // again either.
  sent_ = true;
  if (exchange_->IsDone()) return;  // aborted before it was sent
  WebServices* services = WebServices::Current();
  if (!services) {
    exchange_->Fail("No running engine to carry the request");
    return;
  }
  exchange_->SetSentMicros(services->RealMicros());
  transport_ = services->Transport();
  services->Transport()->Send(exchange_);
}

// Before Send there is no transport to cancel, so only the exchange fails, and a later Send
// returns without sending.
void HttpClient::Abort() {
  if (exchange_->IsDone()) return;
  if (auto transport = transport_.lock()) transport->Cancel(*exchange_);
  exchange_->Fail("Request aborted");
}

Ref<Texture> HttpClient::DecodedTexture() {
  if (decoded_ || exchange_->Outcome() != HttpOutcome::Success) return texture_;
  // Marked before decoding, so a bad image is tried and warned about once. Calls made before
  // success do not reach this, so asking early does no harm.
  decoded_ = true;
  std::string problem;
  std::unique_ptr<Texture> texture = ImageDecoder::DecodeTexture(exchange_->Body(), &problem);
  if (!texture) {
    if (!problem.empty()) Debug::LogWarning("HttpClient: " + Url() + " gave no texture: " + problem);
    return texture_;
  }
  texture_ = RuntimeAssets::Add(std::move(texture));
  return texture_;
}

}  // namespace engine::web
