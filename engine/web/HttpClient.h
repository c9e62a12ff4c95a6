#pragma once
// One GET request whose response may be decoded as a texture. Made with Create, configured, then
// sent; the current engine's transport moves it along in frame step 2, so IsDone turns true in a
// later frame (never inside Send, even for an address that cannot be fetched).
//
//   auto request = web::HttpClient::Create(url);
//   request->SetTimeout(10);
//   request->Send();
//   ... once request->IsDone(): IsHttpError() / IsNetworkError() / ErrorText(), or Body() and
//   DecodedTexture().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/web/HttpExchange.h"
#include "engine/web/HttpTransport.h"

namespace engine::web {

class HttpClient {
  struct Key {};

 public:
  static std::shared_ptr<HttpClient> Create(std::string url);
  HttpClient(Key, std::string url);  // through Create only
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  // A request still under way is dropped.
  ~HttpClient();

  const std::string& Url() const { return exchange_->Url(); }
  // Seconds of real time from Send to the end of the response; 0 or less: none. Only before Send.
  void SetTimeout(float seconds);
  float Timeout() const;
  // Once; a second call logs an error. Without a running engine the request fails at once.
  void Send();
  bool IsSent() const { return sent_; }

  bool IsDone() const { return exchange_->IsDone(); }
  // Share of the body received, 0 to 1 (0 while its length is unknown); 1 once it ended well.
  float Progress() const { return exchange_->Progress(); }
  // Ends a request under way as a network error "Request aborted" (at once); nothing once done.
  void Abort();
  // The response's status was 400 or above (its body is kept).
  bool IsHttpError() const { return exchange_->Outcome() == HttpOutcome::HttpError; }
  // No response: malformed or refused address, connection failure, time-out, abort, a body above
  // 16 MiB, too many redirects.
  bool IsNetworkError() const { return exchange_->Outcome() == HttpOutcome::NetworkError; }
  long ResponseCode() const { return exchange_->Status(); }
  // Empty unless the request failed.
  const std::string& ErrorText() const { return exchange_->Error(); }
  // The body as received (no content decoding).
  const std::vector<std::uint8_t>& Body() const { return exchange_->Body(); }

  // The body decoded once a request ended well: a PNG or JPEG image of at most 4096 pixels a side
  // becomes a texture owned by the engine's run-time assets. Anything else gives none (a damaged
  // or oversized image logs a warning); so does a request that failed or has not ended.
  Ref<Texture> DecodedTexture();

 private:
  std::shared_ptr<HttpExchange> exchange_;
  std::weak_ptr<HttpTransport> transport_;
  bool sent_ = false;
  bool decoded_ = false;
  Ref<Texture> texture_;
};

}  // namespace engine::web
