#pragma once
// Requests over libcurl's multi interface, moved along by Pump on the caller's thread (no thread
// of ours). GET only; http, https and file; at most 5 redirects, never to a file; certificates
// and host names verified; the body is taken as sent (no decoding of content encodings) and kept
// up to 16 MiB. A time-out counts on the wall clock, as the transfer runs in real time.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/web/HttpTransport.h"

namespace engine::web {

class CurlHttpTransport final : public HttpTransport {
 public:
  CurlHttpTransport();
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;
  ~CurlHttpTransport() override;

  static constexpr long kMaxRedirects = 5;

  // Requests under way.
  std::size_t ActiveCount() const { return transfers_.size(); }

 protected:
  void Start(std::shared_ptr<HttpExchange> exchange) override;
  void Stop(const HttpExchange& exchange) override;
  void Poll(std::int64_t realMicros) override;

 private:
  struct Transfer;

  void Finish(Transfer& transfer, int result);
  void Remove(Transfer& transfer);

  void* multi_ = nullptr;  // CURLM, made with the first request
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::web
