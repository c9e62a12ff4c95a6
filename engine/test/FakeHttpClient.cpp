/*
 * Keeps a table of replies by url and plays them to the exchanges handed to Start. Start logs the
 * url and queues the exchange with its reply; Poll then goes through the queue, ends what is due
 * and keeps the rest in order. Nothing is answered inside Start, so even a reply without delay
 * waits for a Poll.
 */
#include "engine/test/FakeHttpClient.h"

#include <algorithm>
#include <utility>

#include "engine/tasks/DurationToMicros.h"
#include "engine/web/HttpExchange.h"

namespace engine::test {

void FakeHttpClient::Script(std::string url, Reply reply) {
  scripts_.insert_or_assign(std::move(url), std::move(reply));
}

void FakeHttpClient::ScriptText(std::string url, long status, std::string_view text) {
  Reply reply;
  reply.status = status;
  reply.body.assign(text.begin(), text.end());
  Script(std::move(url), std::move(reply));
}

void FakeHttpClient::ScriptBytes(std::string url, std::vector<std::uint8_t> body) {
  Reply reply;
  reply.body = std::move(body);
  Script(std::move(url), std::move(reply));
}

void FakeHttpClient::ScriptFailure(std::string url, std::string networkError) {
  Reply reply;
  reply.networkError = std::move(networkError);
  Script(std::move(url), std::move(reply));
}

void FakeHttpClient::SetProgress(std::string_view url, float progress) {
  for (Pending& p : inFlight_)
    if (p.exchange->Url() == url) p.exchange->SetProgress(progress);
}

void FakeHttpClient::Release(std::string_view url) {
  // Clears held in the copies in flight; the script keeps its own, so a later request for the same
  // url is held again.
  for (Pending& p : inFlight_)
    if (p.exchange->Url() == url) p.reply.held = false;
}

int FakeHttpClient::RequestCount(std::string_view url) const {
  return static_cast<int>(std::count(log_.begin(), log_.end(), url));
}

void FakeHttpClient::Start(std::shared_ptr<web::HttpExchange> exchange) {
  log_.push_back(exchange->Url());
  Pending p;
  p.exchange = std::move(exchange);
  if (auto it = scripts_.find(p.exchange->Url()); it != scripts_.end()) {
    // A copy, so a later Script call for this url leaves the answer to this request as it was.
    p.reply = it->second;
    p.scripted = true;
  }
  inFlight_.push_back(std::move(p));
}

void FakeHttpClient::Stop(const web::HttpExchange& exchange) {
  // Matched by object and not by url, as two requests for one url may be in flight.
  std::erase_if(inFlight_, [&](const Pending& p) { return p.exchange.get() == &exchange; });
}

void FakeHttpClient::Poll(std::int64_t realMicros) {
  std::vector<Pending> waiting;
  std::vector<Pending> due = std::move(inFlight_);
  inFlight_.clear();
  for (Pending& p : due) {
    web::HttpExchange& ex = *p.exchange;
    const std::int64_t elapsed = realMicros - ex.SentMicros();
    // The time-out is tested first: it wins over a reply due at the same poll, and it also ends
    // held requests.
    if (ex.TimeoutMicros() > 0 && elapsed >= ex.TimeoutMicros()) {
      ex.Fail("Request timeout");
    } else if (!p.scripted) {
      ex.Fail("No reply scripted for " + ex.Url());
    } else if (!p.reply.held && elapsed >= DurationToMicros(p.reply.delay)) {
      Answer(ex, p.reply);
    } else {
      waiting.push_back(std::move(p));
    }
  }
  // Requests sent meanwhile (none: pumping runs no callbacks) keep their place after these.
  waiting.insert(waiting.end(), std::make_move_iterator(inFlight_.begin()), std::make_move_iterator(inFlight_.end()));
  inFlight_ = std::move(waiting);
}

void FakeHttpClient::Answer(web::HttpExchange& exchange, const Reply& reply) {
  if (!reply.networkError.empty()) {
    exchange.Fail(reply.networkError);
    return;
  }
  // When Append returns false the answer ends here, without Succeed.
  if (!exchange.Append(reply.body.data(), reply.body.size(), static_cast<std::int64_t>(reply.body.size()))) return;
  exchange.Succeed(reply.status);
}

}  // namespace engine::test
