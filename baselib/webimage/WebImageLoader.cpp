/*
 * Builds and runs one image request. The chained setters collect the address, the target, the
 * placeholders and the actions; Load or Into picks the details object that does the target's own
 * work. Start checks the settings, registers the loader and hands over to LoadImage, and the
 * answer comes back through OnLoadComplete or OnLoadFail. Success, error and cancellation all end
 * in Finish. From Start to Finish the loader owns itself through self_, so a caller need not keep
 * the pointer it got.
 */
#include "baselib/webimage/WebImageLoader.h"

#include <exception>
#include <utility>

#include "baselib/kits/UriKit.h"
#include "baselib/webimage/LoadSpriteLoaderDetails.h"
#include "baselib/webimage/LoadTextureLoaderDetails.h"
#include "baselib/webimage/RawImageLoaderDetails.h"
#include "baselib/webimage/RendererLoaderDetails.h"
#include "baselib/webimage/SpriteRendererLoaderDetails.h"
#include "baselib/webimage/UiImageLoaderDetails.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "baselib/webimage/WebImageLoaderManager.h"
#include "engine/log/Debug.h"
#include "engine/log/FloatText.h"

namespace Com::Qarn::AppBase {

namespace {

// The text form of a target in the log: "<object name> (<type>)", "null" when absent.
template <class T>
std::string Describe(const engine::Ref<T>& target, const char* type) {
  // The Ref may be empty, so the pointer is tested before the name is read; a target named Icon
  // gives "Icon (Image)".
  const T* t = target.Get();
  return t ? t->GetSceneObject().Name() + " (" + type + ")" : std::string("null");
}

const char* Bool(bool b) {
  return b ? "True" : "False";
}

}  // namespace

// The loader must be owned by a shared pointer, because Start and the finishing methods take a
// hold on it through weak_from_this.
std::shared_ptr<WebImageLoader> WebImageLoader::Get() {
  return std::make_shared<WebImageLoader>(Key{});
}

void WebImageLoader::Log(const std::string& line) const {
  if (EnableLog) engine::Debug::Log(line);
}

WebImageLoader& WebImageLoader::SetUrl(std::string url) {
  // Logged before the move below, which leaves the parameter without a dependable value.
  Log("[WebImageLoader] Url set : " + url);
  Url = std::move(url);
  return *this;
}

WebImageLoader& WebImageLoader::SetLoadingTransparent(bool loadingTransparent, float originAlpha) {
  Log(std::string("[WebImageLoader] Loading Transparent set : ") + Bool(loadingTransparent) + " | " +
      engine::FloatText(originAlpha));
  // This is the alpha that a UI image target gets back when its sprite is set, provided
  // LoadingTransparent is on.
  OriginAlpha = originAlpha;
  LoadingTransparent = loadingTransparent;
  return *this;
}

WebImageLoader& WebImageLoader::Load(SpriteAction action) {
  Log("[WebImageLoader] set Load Mode");
  // The enum is written with its full namespace because the member of the same name hides it
  // inside this class.
  WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::DownloadSprite;
  // The details object gets a plain pointer to the loader that owns it. Another Load or Into
  // replaces both the mode and the details, so the last call decides the target.
  LoaderDetails = std::make_shared<LoadSpriteLoaderDetails>(this, std::move(action));
  return *this;
}

WebImageLoader& WebImageLoader::Load(TextureAction action) {
  Log("[WebImageLoader] set Load Mode");
  WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::DownloadTexture;
  LoaderDetails = std::make_shared<LoadTextureLoaderDetails>(this, std::move(action));
  return *this;
}

WebImageLoader& WebImageLoader::Into(engine::Ref<engine::ui::Image> image, bool setNativeSize) {
  // The target is described before it is moved into the details object.
  Log("[WebImageLoader] Target as UIImage set : " + Describe(image, "Image"));
  WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::UiImage;
  LoaderDetails = std::make_shared<UiImageLoaderDetails>(this, std::move(image), setNativeSize);
  return *this;
}

WebImageLoader& WebImageLoader::Into(engine::Ref<engine::ui::RawImage> image, bool setNativeSize) {
  Log("[WebImageLoader] Target as RawImage set : " + Describe(image, "RawImage"));
  WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::RawImage;
  LoaderDetails = std::make_shared<RawImageLoaderDetails>(this, std::move(image), setNativeSize);
  return *this;
}

WebImageLoader& WebImageLoader::Into(engine::Ref<engine::SpriteRenderer> renderer) {
  Log("[WebImageLoader] Target as SpriteRenderer set : " + Describe(renderer, "SpriteRenderer"));
  WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::SpriteRenderer;
  LoaderDetails = std::make_shared<SpriteRendererLoaderDetails>(this, std::move(renderer));
  return *this;
}

WebImageLoader& WebImageLoader::Into(engine::Ref<engine::Renderer> renderer) {
  Log("[WebImageLoader] Target as Renderer set : " + Describe(renderer, "Renderer"));
  WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::Renderer;
  LoaderDetails = std::make_shared<RendererLoaderDetails>(this, std::move(renderer));
  return *this;
}

WebImageLoader& WebImageLoader::SetCached(bool cached) {
  Cached = cached;
  Log(std::string("[WebImageLoader] Cache enabled : ") + Bool(cached));
  return *this;
}

WebImageLoader& WebImageLoader::SetEnableLog(bool enableLog) {
  // Set before the call to Log, which tests it: switching logging on prints the line, switching it
  // off prints nothing.
  EnableLog = enableLog;
  Log(std::string("[WebImageLoader] Logging enabled : ") + Bool(enableLog));
  return *this;
}

WebImageLoader& WebImageLoader::SetLoadingImage(engine::Ref<engine::Texture> texture) {
  LoadingTexture = std::move(texture);
  Log("[WebImageLoader] Loading placeholder has been set.");
  return *this;
}

WebImageLoader& WebImageLoader::SetLoadingImage(engine::Ref<engine::Sprite> sprite) {
  LoadingSprite = std::move(sprite);
  Log("[WebImageLoader] Loading placeholder has been set.");
  return *this;
}

// Textures and sprites have separate slots, and the details object chooses which to read. A UI
// image target uses only ErrorSprite, so a texture set here does not show there.
WebImageLoader& WebImageLoader::SetErrorImage(engine::Ref<engine::Texture> texture) {
  ErrorTexture = std::move(texture);
  Log("[WebImageLoader] Error placeholder has been set.");
  return *this;
}

WebImageLoader& WebImageLoader::SetErrorImage(engine::Ref<engine::Sprite> sprite) {
  ErrorSprite = std::move(sprite);
  Log("[WebImageLoader] Error placeholder has been set.");
  return *this;
}

WebImageLoader& WebImageLoader::WithStartAction(Action action) {
  start_.Add(std::move(action));
  Log("[WebImageLoader] On start action set : Action");
  return *this;
}

WebImageLoader& WebImageLoader::WithDownloadedAction(Action action) {
  downloaded_.Add(std::move(action));
  Log("[WebImageLoader] On downloaded action set : Action");
  return *this;
}

// Run only for a result that arrives as a sprite; a texture result runs the actions in
// loadedTexture_ instead.
WebImageLoader& WebImageLoader::WithLoadedSpriteAction(SpriteAction action) {
  loadedSprite_.Add(std::move(action));
  Log("[WebImageLoader] On loaded action set : Action<Sprite>");
  return *this;
}

WebImageLoader& WebImageLoader::WithLoadedTextureAction(TextureAction action) {
  loadedTexture_.Add(std::move(action));
  Log("[WebImageLoader] On loaded action set : Action<Texture>");
  return *this;
}

WebImageLoader& WebImageLoader::WithErrorAction(ErrorAction action) {
  error_.Add(std::move(action));
  Log("[WebImageLoader] On error action set : Action<string>");
  return *this;
}

// These run from ClearListener, before the end actions; a failed download runs the error actions
// instead.
WebImageLoader& WebImageLoader::WithCancelAction(Action action) {
  cancel_.Add(std::move(action));
  Log("[WebImageLoader] On cancel action set : Action");
  return *this;
}

WebImageLoader& WebImageLoader::WithEndAction(Action action) {
  end_.Add(std::move(action));
  Log("[WebImageLoader] On end action set : Action");
  return *this;
}

WebImageLoader& WebImageLoader::Start() {
  // Finish drops self_, which may be the last owner; this hold keeps the loader alive until the
  // method returns.
  const std::shared_ptr<WebImageLoader> keep = weak_from_this().lock();
  // The settings are checked before the loader is registered. A failed check is not thrown but
  // goes through Error, so the error and end actions run before Start returns.
  if (Url.empty()) {
    Error("Url has not been set. Use 'load' function to set image url.");
    return *this;
  }
  if (WebLoaderType == ::Com::Qarn::AppBase::WebLoaderType::None || !LoaderDetails) {
    Error("WebLoaderType has not been set. Use 'into/download' function to set WebLoaderType.");
    return *this;
  }
  std::optional<std::string> canonical = UriKit::CanonicalAbsolute(Url);
  if (!canonical) {
    Error("Url is not correct.");
    return *this;
  }
  // From here on the canonical form replaces the text given to SetUrl, so the log line and the
  // details see that form.
  Url = std::move(*canonical);
  // Cleared so that a loader that has already ended can be started again; otherwise its results
  // would be ignored.
  finished_ = false;
  // Makes the loader its own owner while the request runs, since the caller may drop its pointer
  // right after Start. Finish breaks this cycle.
  self_ = keep;
  WebImageLoaderManager::Add(keep);
  if (EnableLog) engine::Debug::Log("[WebImageLoader] Start Working. Url = \n" + Url);
  start_.Run();
  if (finished_) return *this;  // a start action ended it
  try {
    LoaderDetails->LoadImage();
  } catch (const std::exception& e) {
    // An exception from starting the load becomes an ordinary error, so the loader still reaches
    // Finish and is taken out of the manager.
    Error(std::string("Error while downloading the image : ") + e.what());
  }
  return *this;
}

void WebImageLoader::OnLoadComplete(engine::Ref<engine::Sprite> sprite) {
  // Ignores a result that arrives after the loader has ended, for instance by cancellation.
  if (finished_) return;
  const std::shared_ptr<WebImageLoader> keep = weak_from_this().lock();
  downloaded_.Run();
  // The target is updated between the two sets of actions: downloaded actions run before the
  // picture is set, loaded actions after it.
  if (LoaderDetails) LoaderDetails->SetImage(sprite);
  loadedSprite_.Run(sprite);
  Finish();
}

void WebImageLoader::OnLoadComplete(engine::Ref<engine::Texture> texture) {
  if (finished_) return;
  const std::shared_ptr<WebImageLoader> keep = weak_from_this().lock();
  downloaded_.Run();
  if (LoaderDetails) LoaderDetails->SetImage(texture);
  loadedTexture_.Run(texture);
  Finish();
}

void WebImageLoader::OnLoadFail(std::string errorMsg) {
  if (finished_) return;
  // For the downloader's text "The download could not start", the error actions receive "Error
  // while downloading the image : The download could not start".
  Error("Error while downloading the image : " + errorMsg);
}

void WebImageLoader::Error(std::string message) {
  const std::shared_ptr<WebImageLoader> keep = weak_from_this().lock();
  if (EnableLog) engine::Debug::LogError("[WebImageLoader] Error : " + message);
  error_.Run(message);
  // The error picture is set after the error actions and before the end actions, which Finish
  // runs.
  if (LoaderDetails) LoaderDetails->LoadErrorImage();
  Finish();
}

void WebImageLoader::Finish() {
  const std::shared_ptr<WebImageLoader> keep = weak_from_this().lock();
  // Set before the end actions, so a result or failure delivered while they run is ignored.
  finished_ = true;
  if (EnableLog) engine::Debug::Log("[WebImageLoader] Operation has been finished.");
  end_.Run();
  WebImageLoaderManager::Remove(*this);
  // Comes last because it gives up the loader's ownership of itself; the local hold delays any
  // destruction until this method is done.
  self_.reset();
}

// Cancels this loader's interest without stopping the download, which goes on for its other
// listeners. The cancel actions run first, then the loader leaves both listener sets, since it can
// be waiting for a texture or a sprite, and Finish runs the end actions. The target's picture is
// not touched here.
void WebImageLoader::ClearListener() {
  const std::shared_ptr<WebImageLoader> keep = weak_from_this().lock();
  if (EnableLog) engine::Debug::Log("[WebImageLoader] ClearListener.");
  cancel_.Run();
  if (engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance()) {
    manager->ClearTextureCallback(this);
    manager->ClearSpriteCallback(this);
  }
  Finish();
}

}  // namespace Com::Qarn::AppBase
