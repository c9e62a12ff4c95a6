/*
 * Lets libcurl's URL parser judge an address, then compares the lower-cased scheme with the
 * accepted ones and returns the first problem as text. The URL handle and the scheme string are
 * allocated by libcurl, so the two deleters give them back through its own functions on every
 * return path.
 */
#include "engine/web/RequestUrl.h"

#include <curl/curl.h>

#include <memory>

namespace engine::web {

namespace {
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::optional<std::string> RequestUrl::Problem(std::string_view url) {
  if (url.empty()) return std::string("Malformed URL: empty address");
  // c_str() below would end at the NUL, and libcurl would check only the part before it.
  if (url.find('\0') != std::string_view::npos) return std::string("Malformed URL: NUL byte in the address");
  std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  if (!handle) return std::string("Malformed URL: out of memory");
  const std::string text(url);
  // With no flags set libcurl does not guess a missing scheme, so "example.com/a" is refused here.
  if (CURLUcode rc = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK)
    return std::string("Malformed URL: ") + curl_url_strerror(rc);
  char* raw = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK || raw == nullptr)
    return std::string("Malformed URL: no scheme");
  std::unique_ptr<char, PartDeleter> scheme(raw);
  std::string lower;
  for (const char* p = scheme.get(); *p; ++p) lower += Lower(*p);
  if (lower != "http" && lower != "https" && lower != "file") return "Unsupported URL scheme '" + lower + "'";
  return std::nullopt;
}

}  // namespace engine::web
