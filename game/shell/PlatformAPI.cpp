/*
 * One State, made on first use, holds the service object and the build number behind the three
 * accessors.
 */
#include "game/shell/PlatformAPI.h"

#include <memory>

#include "engine/core/Lifecycle.h"
#include "game/shell/AndroidAPI.h"

namespace AppSdk::PlatformAPI {

namespace {

struct State {
  std::unique_ptr<IPlatformAPI> api = std::make_unique<AndroidAPI>();
  std::string buildNo;
};

State& TheState() {
  static State state;
  static const bool resetRegistered = [] {
    // Registered once. The reset destroys the old AndroidAPI, so fetch API() again afterwards
    // rather than keep its pointer.
    engine::Lifecycle::OnReset([] { TheState() = State{}; });
    return true;
  }();
  (void)resetRegistered;
  return state;
}

}  // namespace

IPlatformAPI* PlatformAPI::API() { return TheState().api.get(); }
const std::string& PlatformAPI::BuildNo() { return TheState().buildNo; }
void PlatformAPI::SetBuildNo(std::string value) { TheState().buildNo = std::move(value); }

}  // namespace AppSdk::PlatformAPI
