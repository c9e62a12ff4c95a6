/*
 * Shows textures through a renderer's material, giving up quietly when the renderer or material is
 * gone. SetTransparent and SetImage work as a pair: one sets the alpha to 0, the other restores
 * the loader's OriginAlpha.
 */
#include "baselib/webimage/RendererLoaderDetails.h"

#include "baselib/webimage/WebImageLoader.h"

namespace Com::Qarn::AppBase {

RendererLoaderDetails::RendererLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader,
                                             engine::Ref<engine::Renderer> target)
    : BaseTextureLoaderDetails(loader), renderer(std::move(target)) {
  if (engine::Renderer* r = renderer.Get()) UniqueId = r->Id();
}

void RendererLoaderDetails::SetImage(engine::Ref<engine::Texture> texture) {
  engine::Renderer* r = renderer.Get();
  if (r == nullptr) return;
  engine::Ref<engine::Material> material = r->Material();
  if (!material) return;
  material->textures.insert_or_assign("_MainTex", std::move(texture));
  // Alpha is touched only when the loader asked for transparency, so other materials keep theirs.
  if (WebImageLoader->LoadingTransparent) SetAlpha(WebImageLoader->OriginAlpha);
}

void RendererLoaderDetails::LoadErrorImage() {
  if (WebImageLoader->ErrorTexture) SetImage(WebImageLoader->ErrorTexture);
}

void RendererLoaderDetails::SetAlpha(float alpha) {
  engine::Renderer* r = renderer.Get();
  if (r == nullptr) return;
  engine::Ref<engine::Material> material = r->Material();
  if (!material) return;
  auto it = material->colors.find("_Color");
  // A material without the color entry starts from white, so an alpha of 0.5 stores (1, 1, 1, 0.5)
  // and leaves the texture untinted.
  engine::Color c = it != material->colors.end() ? it->second : engine::Color::White();
  c.a = alpha;
  material->colors.insert_or_assign("_Color", c);
}

}  // namespace Com::Qarn::AppBase
