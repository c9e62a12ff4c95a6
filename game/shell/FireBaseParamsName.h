#pragma once
// Parameter keys of an analytics event record.

namespace Qarn::Framework::FireBaseBundles::Basic {

struct FireBaseParamsName {
  static constexpr const char* PARAMS_INFO = "info";
  static constexpr const char* PARAMS_EXT = "ext";
  static constexpr const char* LOCAL_TIME = "local_time";
  static constexpr const char* APP_RUNTIME = "app_runtime";
};

}  // namespace Qarn::Framework::FireBaseBundles::Basic
