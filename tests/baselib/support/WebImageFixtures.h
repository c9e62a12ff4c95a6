#pragma once
// A test engine for the web image modules: scripted web answers, a persistent folder of its own,
// one frame per 0.25 s poll of game time (time scale 8: a poll every 1/32 s of real time), and
// listeners that record what they hear.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/ImageFiles.h"
#include "engine/test/TestEngine.h"

namespace baselibtest {

class WebImageEngineTest : public ::testing::Test {
 protected:
  explicit WebImageEngineTest(bool realHttp = false) : engine(MakeOptions(Folder(), realHttp)) {
    engine::Time::SetScale(8.0f);
  }
  ~WebImageEngineTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static std::filesystem::path Folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / ("hexwebimage-" + std::to_string(::getpid())) / name;
  }
  static engine::test::Options MakeOptions(const std::filesystem::path& folder, bool realHttp) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::test::Options o;
    o.frameDelta = 1.0f / 32;
    o.persistent = folder;
    o.realHttp = realHttp;
    return o;
  }

  static std::vector<std::uint8_t> Png(int w, int h) {
    return engine::test::ImageFiles::Png(w, h, engine::test::ImageFiles::Gradient(w, h));
  }
  void ScriptPng(const std::string& url, int w, int h) { engine.Http().ScriptBytes(url, Png(w, h)); }
  void Hold(const std::string& url, std::vector<std::uint8_t> body = {}) {
    engine::test::FakeHttpClient::Reply r;
    r.body = std::move(body);
    r.held = true;
    engine.Http().Script(url, r);
  }
  // A texture owned by the engine.
  static engine::Ref<engine::Texture> MakeTexture(int w, int h) {
    return engine::RuntimeAssets::Add(std::make_unique<engine::Texture>(w, h));
  }
  static engine::Ref<engine::Sprite> MakeSprite(int w, int h) {
    auto t = MakeTexture(w, h);
    return engine::RuntimeAssets::Add(std::make_unique<engine::Sprite>(
        t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h))));
  }
  engine::ui::RectTransform& MakeRect(const std::string& name, engine::Vector2 size = {100, 100}) {
    auto o = engine::SceneObject::Create(name, {}, true);
    auto& r = static_cast<engine::ui::RectTransform&>(o->GetTransform());
    r.SetSizeDelta(size);
    return r;
  }

  std::filesystem::path folder_ = Folder();
  engine::test::TestEngine engine;
};

}  // namespace baselibtest
