#pragma once
// A listener of image downloads for one kind of picture (sprite or texture).

#include <string>

#include "engine/core/Ref.h"

namespace Com::Qarn::AppBase {

template <class T>
class IWebImageLoading {
 public:
  virtual ~IWebImageLoading() = default;
  // The picture (unset when the response held none).
  virtual void OnLoadComplete(engine::Ref<T> sprite) = 0;
  virtual void OnLoadFail(std::string errorMsg) = 0;
};

}  // namespace Com::Qarn::AppBase
