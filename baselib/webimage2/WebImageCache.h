/*
 * Pairs a cached picture with the address it was stored under.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Com::Qarn::WebImage2 {

template <class T>
struct WebImageCache {
  std::string Key;
  engine::Ref<T> ImgAsset;
};

}  // namespace Com::Qarn::WebImage2
