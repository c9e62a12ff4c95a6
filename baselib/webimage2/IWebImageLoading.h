#pragma once
// A listener of the second web image module's downloads, for one kind of picture. Failures
// carry no text.

#include "engine/core/Ref.h"

namespace Com::Qarn::WebImage2 {

template <class T>
class IWebImageLoading {
 public:
  virtual ~IWebImageLoading() = default;
  virtual void OnLoadComplete(engine::Ref<T> sprite) = 0;
  virtual void OnLoadFail() = 0;
};

}  // namespace Com::Qarn::WebImage2
