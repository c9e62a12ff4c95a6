#include "engine/render/Sprite.h"

#include "engine/core/FieldBind.h"
#include "engine/log/Debug.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::FromData(const json::Json& entry, std::string_view address, Ref<Texture> texture) {
  auto sprite = std::make_unique<Sprite>(std::string(address));
  DataFieldBinder binder("Sprite '" + std::string(address) + "'");
  Rect rect;  // the whole texture unless given
  if (const Texture* t = texture.Get()) rect = Rect(0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height()));
  sprite->SetTexture(std::move(texture));
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.f;
  bool ok = true;
  if (entry.contains("rect")) {
    FieldBinder::Scope at(binder, std::string_view("rect"));
    ok = FieldBind<Rect>::Bind(rect, entry["rect"], binder) && ok;
  }
  if (entry.contains("pivot")) {
    FieldBinder::Scope at(binder, std::string_view("pivot"));
    ok = FieldBind<Vector2>::Bind(pivot, entry["pivot"], binder) && ok;
  }
  if (entry.contains("pixelsPerUnit")) {
    FieldBinder::Scope at(binder, std::string_view("pixelsPerUnit"));
    ok = FieldBind<float>::Bind(ppu, entry["pixelsPerUnit"], binder) && ok;
    if (ok && !(ppu > 0)) {
      binder.Error("pixels per unit must be above 0");
      ok = false;
    }
  }
  if (!ok) return nullptr;
  sprite->SetRect(rect);
  sprite->SetPivot(pivot);
  sprite->SetPixelsPerUnit(ppu);
  return sprite;
}

}  // namespace engine
