#pragma once

#include <cstdint>
#include <filesystem>

namespace engine::test {

struct Options {
  float frameDelta = 1.f / 60;
  float fixedDelta = 0.02f;
  std::uint64_t seed = 1;
  std::filesystem::path data;
};

}  // namespace engine::test
