// Addresses from outside (picture addresses): the canonical form is either refused or a text
// that is its own canonical form, and the request check accepts or refuses it without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "baselib/kits/UriKit.h"
#include "engine/web/RequestUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto canonical = Com::Qarn::AppBase::UriKit::CanonicalAbsolute(text);
  (void)Com::Qarn::AppBase::UriKit::RemoveDotSegments(text);
  (void)engine::web::RequestUrl::Problem(text);
  if (canonical) {
    const auto again = Com::Qarn::AppBase::UriKit::CanonicalAbsolute(*canonical);
    if (!again || *again != *canonical) std::abort();  // the canonical form is stable
    (void)engine::web::RequestUrl::Problem(*canonical);
  }
  return 0;
}
