/*
 * Turns download callbacks into lines of text, so one comparison checks who heard what and in
 * which order. Several recorders share the caller's log and are told apart by name.
 */
#pragma once
// Download listeners of the first web image module that write what they hear into a shared log.

#include <functional>
#include <string>
#include <vector>

#include "baselib/webimage/IWebSpriteLoading.h"
#include "baselib/webimage/IWebTexture2DLoading.h"

namespace baselibtest {

class SpriteRecorder : public Com::Qarn::AppBase::IWebSpriteLoading {
 public:
  // Only a reference to the log is kept, so the log must outlive the recorder.
  SpriteRecorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  bool IsEnableWebSpriteLoading() const override { return true; }
  void OnLoadComplete(engine::Ref<engine::Sprite> sprite) override {
    // The picture and the log line are stored before the hook runs, so a hook that throws or
    // starts another download still leaves this notice recorded.
    last = sprite;
    // A completion without a picture is logged as "a none", which keeps it apart from a failure,
    // logged as "a fail" and the message.
    log_.push_back(name_ + (sprite ? " sprite" : " none"));
    if (onComplete) onComplete();
  }
  void OnLoadFail(std::string errorMsg) override {
    log_.push_back(name_ + " fail " + errorMsg);
    if (onFail) onFail();
  }
  engine::Ref<engine::Sprite> last;
  std::function<void()> onComplete;
  std::function<void()> onFail;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class TextureRecorder : public Com::Qarn::AppBase::IWebTexture2DLoading {
 public:
  TextureRecorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  bool IsEnableWebTexture2DLoading() const override { return true; }
  void OnLoadComplete(engine::Ref<engine::Texture> texture) override {
    last = texture;
    log_.push_back(name_ + (texture ? " texture" : " none"));
  }
  void OnLoadFail(std::string errorMsg) override { log_.push_back(name_ + " fail " + errorMsg); }
  engine::Ref<engine::Texture> last;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace baselibtest
