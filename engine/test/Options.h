#pragma once

#include <cstdint>
#include <filesystem>

namespace engine::test {

struct Options {
  float frameDelta = 1.f / 60;
  float fixedDelta = 0.02f;
  std::uint64_t seed = 1;
  std::filesystem::path data;
  // The persistent data folder (save files); empty: the platform's default. Preferences stay in
  // memory whatever it is.
  std::filesystem::path persistent;
  // Web requests go out through libcurl instead of the scripted FakeHttpClient.
  bool realHttp = false;
};

}  // namespace engine::test
