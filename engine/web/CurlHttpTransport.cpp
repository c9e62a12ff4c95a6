/*
 * Carries each HttpExchange on its own libcurl easy handle, all driven by one multi handle. Start
 * configures a handle and adds it, Poll moves every transfer along without waiting and collects
 * the finished ones, and Write passes received bytes to the exchange. Finish turns curl's result
 * into the outcome of the exchange and then calls Remove, the shared way out that Stop and the
 * destructor use too.
 */
#include "engine/web/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

namespace engine::web {

namespace {

void InitCurlOnce() {
  // The static local makes the global set-up run once per process, however many transports there
  // are.
  static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)initialised;
}

CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}

}  // namespace

// libcurl keeps raw pointers to this object (error buffer, write data, private pointer), so it
// must not move; the unique_ptr keeps its address fixed while transfers_ grows.
struct CurlHttpTransport::Transfer {
  std::shared_ptr<HttpExchange> exchange;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // -1 stands for a length the server did not tell.
    curl_off_t length = -1;
    if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    if (!t->exchange->Append(data, bytes, static_cast<std::int64_t>(length))) {
      // Returning 0 makes curl report a general write error; this flag lets Finish name the real
      // cause.
      t->tooLarge = true;
      return 0;  // ends the transfer
    }
    return bytes;
  }
};

CurlHttpTransport::CurlHttpTransport() = default;

// Easy handles must leave the multi handle before it is cleaned up. Exchanges still under way are
// let go without an outcome.
CurlHttpTransport::~CurlHttpTransport() {
  while (!transfers_.empty()) Remove(*transfers_.back());
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

void CurlHttpTransport::Start(std::shared_ptr<HttpExchange> exchange) {
  InitCurlOnce();
  if (!multi_) multi_ = curl_multi_init();
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    exchange->Fail("Cannot start the request: libcurl is unavailable");
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.exchange = std::move(exchange);
  t.easy = easy;
  // Asks for an unencoded body, as nothing here decodes one.
  t.headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
  curl_easy_setopt(easy, CURLOPT_URL, t.exchange->Url().c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "hexmerge-engine");
  // Refuses a body whose announced length is too large; one of unknown length is stopped by Write.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpExchange::kMaxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  if (t.exchange->TimeoutMicros() > 0) {
    // Rounded up to whole milliseconds, because curl takes 0 as no time-out: 1 microsecond gives 1
    // ms, 1500 give 2 ms.
    const std::int64_t ms = std::max<std::int64_t>(1, (t.exchange->TimeoutMicros() + 999) / 1000);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  }
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    // The transfer is not in transfers_ yet, so its handles are freed here instead of by Remove.
    t.exchange->Fail("Cannot start the request");
    curl_slist_free_all(t.headers);
    curl_easy_cleanup(easy);
    return;
  }
  transfers_.push_back(std::move(transfer));
}

void CurlHttpTransport::Stop(const HttpExchange& exchange) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& t) { return t->exchange.get() == &exchange; });
  if (it != transfers_.end()) Remove(**it);
}

// The time passed in is not used; curl measures time-outs itself.
void CurlHttpTransport::Poll(std::int64_t) {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    // The result is read before Finish runs, since removing the handle there invalidates msg.
    if (t) Finish(*t, static_cast<int>(msg->data.result));
  }
}

void CurlHttpTransport::Finish(Transfer& t, int result) {
  HttpExchange& ex = *t.exchange;
  const auto code = static_cast<CURLcode>(result);
  // Statuses such as 404 arrive here too, because curl is not told to fail on them; the exchange
  // receives the status.
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    ex.Succeed(status);
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    ex.Fail(HttpExchange::BodyTooLargeText());
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    ex.Fail("Request timeout");
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    ex.Fail("Redirect limit exceeded");
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    ex.Fail(std::string("Unsupported protocol") + (t.error[0] ? std::string(": ") + t.error : std::string()));
  } else {
    ex.Fail(t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code)));
  }
  // Must stay last: it destroys t, and with it the reference to the exchange that ex relies on.
  Remove(t);
}

// The header list is freed after the easy handle that uses it, as curl does not copy it. The erase
// destroys t, so callers must not touch it afterwards.
void CurlHttpTransport::Remove(Transfer& t) {
  curl_multi_remove_handle(Multi(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  curl_slist_free_all(t.headers);
  std::erase_if(transfers_, [&](const auto& p) { return p.get() == &t; });
}

}  // namespace engine::web
