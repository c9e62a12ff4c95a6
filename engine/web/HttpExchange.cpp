/*
 * Takes a request from pending to one final outcome and gathers its body on the way. Each state
 * change here returns early once the outcome is set, so the first ending wins and later calls
 * alter nothing. Append can end the request itself through Fail, after which it refuses further
 * data.
 */
#include "engine/web/HttpExchange.h"

#include <algorithm>
#include <utility>

namespace engine::web {

bool HttpExchange::Append(const void* data, std::size_t size, std::int64_t expected) {
  if (IsDone()) return false;
  // The subtraction cannot wrap because body_ never grows past the limit, whereas adding size to
  // the current length could overflow. With 15 MiB held, exactly 1 MiB more still fits.
  if (size > kMaxBodyBytes - body_.size()) {
    Fail(BodyTooLargeText());
    return false;
  }
  // A declared length is taken once, up front (within the limit): no regrowth of a large body.
  if (body_.empty() && expected > 0)
    body_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(expected, static_cast<std::int64_t>(kMaxBodyBytes))));
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  body_.insert(body_.end(), bytes, bytes + size);
  if (expected > 0) SetProgress(static_cast<float>(static_cast<double>(body_.size()) / static_cast<double>(expected)));
  return true;
}

void HttpExchange::SetProgress(float progress) {
  // Written as a negation so that NaN is turned away too; std::min would let it through.
  if (IsDone() || !(progress >= 0.0f)) return;
  progress_ = std::min(progress, 1.0f);
}

void HttpExchange::Succeed(long status) {
  if (IsDone()) return;
  status_ = status;
  if (status >= 400) {
    outcome_ = HttpOutcome::HttpError;
    error_ = StatusText(status);
  } else {
    outcome_ = HttpOutcome::Success;
  }
  progress_ = 1.0f;
}

void HttpExchange::Fail(std::string error) {
  if (IsDone()) return;
  outcome_ = HttpOutcome::NetworkError;
  error_ = std::move(error);
  // clear() alone keeps the capacity, which may be as much as the whole reserved length.
  body_.clear();
  body_.shrink_to_fit();
}

std::string HttpExchange::BodyTooLargeText() {
  return "Response body exceeds " + std::to_string(kMaxBodyBytes >> 20) + " MiB";
}

std::string HttpExchange::StatusText(long status) {
  static constexpr std::pair<long, const char*> kReasons[] = {
      {400, "Bad Request"},          {401, "Unauthorized"},        {403, "Forbidden"},
      {404, "Not Found"},            {405, "Method Not Allowed"},  {408, "Request Timeout"},
      {410, "Gone"},                 {413, "Payload Too Large"},   {429, "Too Many Requests"},
      {500, "Internal Server Error"}, {501, "Not Implemented"},    {502, "Bad Gateway"},
      {503, "Service Unavailable"},  {504, "Gateway Timeout"}};
  std::string text = "HTTP/1.1 " + std::to_string(status);
  // A status not in the table keeps just the number, as in "HTTP/1.1 418".
  for (const auto& [code, reason] : kReasons)
    if (code == status) text.append(" ").append(reason);
  return text;
}

}  // namespace engine::web
