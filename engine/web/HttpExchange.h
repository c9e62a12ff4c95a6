#pragma once
// The state of one request, shared by its HttpClient and the transport that carries it: the
// address and time-out going in; progress, status, body and error coming back. A transport
// ends it exactly once, with Succeed (any status) or Fail (a network error).

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::web {

enum class HttpOutcome { Pending, Success, HttpError, NetworkError };

class HttpExchange {
 public:
  // Largest body kept; a longer one fails the request as a network error.
  static constexpr std::size_t kMaxBodyBytes = std::size_t{16} << 20;

  explicit HttpExchange(std::string url) : url_(std::move(url)) {}

  const std::string& Url() const { return url_; }
  // 0: no time-out.
  std::int64_t TimeoutMicros() const { return timeoutMicros_; }
  void SetTimeoutMicros(std::int64_t micros) { timeoutMicros_ = micros < 0 ? 0 : micros; }
  // The engine's real clock when the request was sent.
  std::int64_t SentMicros() const { return sentMicros_; }
  void SetSentMicros(std::int64_t micros) { sentMicros_ = micros; }

  HttpOutcome Outcome() const { return outcome_; }
  bool IsDone() const { return outcome_ != HttpOutcome::Pending; }
  float Progress() const { return progress_; }
  long Status() const { return status_; }
  const std::string& Error() const { return error_; }
  const std::vector<std::uint8_t>& Body() const { return body_; }

  // Appends received bytes and moves the progress along (`expected` < 0: length unknown). False
  // when the body would pass kMaxBodyBytes: the request has then failed.
  bool Append(const void* data, std::size_t size, std::int64_t expected);
  // Progress as a transport measures it, clamped to [0, 1].
  void SetProgress(float progress);
  // The response ended with that status (0 for a file): at 400 and above an HTTP error whose
  // body is kept. Nothing once the request has ended.
  void Succeed(long status);
  // A network error with that text; the body is dropped. Nothing once the request has ended.
  void Fail(std::string error);

  static std::string BodyTooLargeText();
  // "HTTP/1.1 404 Not Found" and the like.
  static std::string StatusText(long status);

 private:
  std::string url_;
  std::int64_t timeoutMicros_ = 0;
  std::int64_t sentMicros_ = 0;
  HttpOutcome outcome_ = HttpOutcome::Pending;
  float progress_ = 0.0f;
  long status_ = 0;
  std::string error_;
  std::vector<std::uint8_t> body_;
};

}  // namespace engine::web
