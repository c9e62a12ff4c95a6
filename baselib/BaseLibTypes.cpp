/*
 * Enters the base library's components in the engine's type registry, each under a dotted name,
 * and separately queues one start-up hook. A component either passes its own Describe function or,
 * where its base and perhaps one method are all there is to tell, a short lambda. The two
 * functions are independent: the first needs only a registry, the second a current engine.
 */
#include "baselib/BaseLibTypes.h"

#include "baselib/inst/InstInstance.h"
#include "baselib/kits/AdjustSafeArea.h"
#include "baselib/kits/AdvancedLayoutElement.h"
#include "baselib/kits/AnimEventHelper.h"
#include "baselib/kits/ResizeCamera.h"
#include "baselib/kits/VertMinusCameraFov.h"
#include "baselib/kits/WrappedBehaviour.h"
#include "baselib/timers/CountDownCenter.h"
#include "baselib/webimage/WebImage.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "baselib/webimage/WebRawImage.h"
#include "baselib/webimage2/WebImage.h"
#include "baselib/webimage2/WebImageDownloadManager.h"
#include "baselib/webimage2/WebRawImage.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Scenes.h"

namespace Com::Qarn::AppBase {

void RegisterBaseLibTypes(engine::TypeRegistry& registry) {
  // The leading :: is needed: inside this namespace a plain Qarn would find Com::Qarn instead of
  // the top-level one.
  registry.Component<::Qarn::Inst::InstInstance>("Qarn.Inst.InstInstance",
                                               [](auto& t) { t.template Base<engine::Behaviour>(); });
  registry.Component<CountDownCenter>("Com.Qarn.AppBase.CountDownCenter",
                                      [](auto& t) { t.template Base<engine::Behaviour>(); });
  registry.Component<WrappedBehaviour>("Com.Qarn.AppBase.WrappedBehaviour",
                                       [](auto& t) { t.template Base<engine::Behaviour>(); });
  registry.Component<AdjustSafeArea>("Com.Qarn.AppBase.AdjustSafeArea", &AdjustSafeArea::Describe);
  registry.Component<AdvancedLayoutElement>("Com.Qarn.AppBase.AdvancedLayoutElement", &AdvancedLayoutElement::Describe);
  registry.Component<ResizeCamera>("Com.Qarn.AppBase.ResizeCamera", &ResizeCamera::Describe);
  registry.Component<VertMinusCameraFov>("Com.Qarn.AppBase.VertMinusCameraFov", &VertMinusCameraFov::Describe);
  registry.Component<AnimEventHelper>("Com.Qarn.AppBase.AnimEventHelper", [](auto& t) {
    t.template Base<engine::Behaviour>();
    // Registered under a string, so the method can be found by name at run time; renaming the C++
    // method must leave the string as it is.
    t.Method("InvokeEvent", &AnimEventHelper::InvokeEvent);
  });
  registry.Component<WebImageDownloadManager>("Com.Qarn.AppBase.WebImageDownloadManager",
                                              &WebImageDownloadManager::Describe);
  registry.Component<WebImage>("Com.Qarn.AppBase.WebImage", &WebImage::Describe);
  registry.Component<WebRawImage>("Com.Qarn.AppBase.WebRawImage", &WebRawImage::Describe);
  // These three share their class names with the ones above. Only the WebImage2 qualifier and the
  // dotted name keep them apart, so both must change together.
  registry.Component<WebImage2::WebImageDownloadManager>("Com.Qarn.WebImage2.WebImageDownloadManager",
                                                         &WebImage2::WebImageDownloadManager::Describe);
  registry.Component<WebImage2::WebImage>("Com.Qarn.WebImage2.WebImage", &WebImage2::WebImage::Describe);
  registry.Component<WebImage2::WebRawImage>("Com.Qarn.WebImage2.WebRawImage", &WebImage2::WebRawImage::Describe);
}

void RegisterBaseLibStartupHooks() {
  // The unqualified name picks this namespace's manager, not the WebImage2 one.
  engine::Scenes::RunAfterFirstSceneLoad(&WebImageDownloadManager::OnRuntimeMethodLoad);
}

}  // namespace Com::Qarn::AppBase
