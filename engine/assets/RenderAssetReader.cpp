/*
 * Builds textures, sprites and materials from JSON entries, and textures also from image files.
 * Each function returns a new object that the caller owns, named after its address, or logs an
 * error and returns null when the entry or file cannot be used. They share no state: a sprite is
 * handed its texture, and a material asks a callback for each texture it names. Smaller faults,
 * such as an unknown wrap mode or a bad material property, are logged and the object is still
 * returned.
 */
#include "engine/assets/RenderAssetReader.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>
#include <cstdint>
#include <fstream>

#include "engine/assets/DataFieldBinder.h"
#include "engine/core/FieldBind.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Works on the 64-bit values from the JSON, so it has to pass before MakeTexture narrows them to
// int.
bool SizeOk(std::int64_t w, std::int64_t h) {
  return w > 0 && h > 0 && w <= RenderAssetReader::kMaxTextureSize && h <= RenderAssetReader::kMaxTextureSize;
}

std::unique_ptr<Texture> MakeTexture(std::string_view address, std::int64_t w, std::int64_t h) {
  auto texture = std::make_unique<Texture>(static_cast<int>(w), static_cast<int>(h));
  texture->SetName(std::string(address));
  return texture;
}

}  // namespace

std::unique_ptr<Texture> RenderAssetReader::ReadTexture(const json::Json& entry, std::string_view address) {
  // A missing, textual or fractional size becomes 0, which SizeOk refuses, so one message covers
  // all these cases.
  auto dim = [&](const char* key) -> std::int64_t {
    return entry.contains(key) && entry[key].is_number_integer() ? entry[key].get<std::int64_t>() : 0;
  };
  const std::int64_t w = dim("width"), h = dim("height");
  if (!SizeOk(w, h)) {
    Debug::LogError("Texture '" + std::string(address) + "' needs a \"width\" and \"height\" from 1 to " +
                    std::to_string(kMaxTextureSize));
    return nullptr;
  }
  auto texture = MakeTexture(address, w, h);
  if (entry.contains("wrapMode")) {
    const auto& m = entry["wrapMode"];
    const std::string mode = m.is_string() ? m.get<std::string>() : std::string();
    if (mode == "Repeat") {
      texture->wrapMode = TextureWrapMode::Repeat;
    } else if (mode == "Clamp") {
      texture->wrapMode = TextureWrapMode::Clamp;
    } else {
      // The texture is kept and its wrapMode stays as the constructor set it.
      Debug::LogError("Texture '" + std::string(address) + "': unknown wrap mode " + json::WriteCompact(m));
    }
  }
  return texture;
}

std::unique_ptr<Texture> RenderAssetReader::ReadImageTexture(const std::filesystem::path& file,
                                                            std::string_view address) {
  // Larger than any image of kMaxTextureSize a side needs to be.
  constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{128} << 20;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::vector<std::uint8_t> bytes;
  if (!ec && size <= kMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that would not open: nothing is read, and the count of 0 differs from
    // the size. An empty file passes with 0 of 0 bytes and is left to the decoder.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) ec = std::make_error_code(std::errc::io_error);
  }
  if (ec || size > kMaxFileBytes) {
    Debug::LogError("Texture '" + std::string(address) + "': " + file.string() + " cannot be read");
    return nullptr;
  }
  std::string problem;
  auto texture = ImageDecoder::DecodeTexture(bytes, &problem);
  if (!texture) {
    Debug::LogError("Texture '" + std::string(address) + "': " + file.string() +
                    " is not a readable PNG or JPEG image of at most " + std::to_string(kMaxTextureSize) +
                    " pixels a side" + (problem.empty() ? std::string() : " (" + problem + ")"));
    return nullptr;
  }
  texture->SetName(std::string(address));
  return texture;
}

std::unique_ptr<Sprite> RenderAssetReader::ReadSprite(const json::Json& entry, std::string_view address,
                                                      Ref<Texture> texture) {
  DataFieldBinder binder("Sprite '" + std::string(address) + "'");
  Rect rect;  // the whole texture unless given
  // A 256 by 128 texture gives Rect(0, 0, 256, 128). This has to happen before `texture` is moved
  // into the sprite below. With no texture, the rect stays as default-constructed unless the entry
  // gives one.
  if (const Texture* t = texture.Get()) rect = Rect(0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height()));
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.f;
  bool ok = true;
  if (entry.contains("rect")) {
    FieldBinder::Scope at(binder, std::string_view("rect"));
    // Bind stands left of && so that it runs even when `ok` is already false; a bad rect does not
    // hide a bad pivot.
    ok = FieldBind<Rect>::Bind(rect, entry["rect"], binder) && ok;
  }
  if (entry.contains("pivot")) {
    FieldBinder::Scope at(binder, std::string_view("pivot"));
    ok = FieldBind<Vector2>::Bind(pivot, entry["pivot"], binder) && ok;
  }
  if (entry.contains("pixelsPerUnit")) {
    FieldBinder::Scope at(binder, std::string_view("pixelsPerUnit"));
    // Written as !(ppu > 0) and not ppu <= 0 so that NaN is refused along with zero and negative
    // values.
    if (FieldBind<float>::Bind(ppu, entry["pixelsPerUnit"], binder) && !(ppu > 0)) {
      binder.Error("pixels per unit must be above 0");
      ok = false;
    }
  }
  if (!ok) return nullptr;
  auto sprite = std::make_unique<Sprite>(std::move(texture), rect, ppu);
  sprite->pivot = pivot;
  sprite->SetName(std::string(address));
  return sprite;
}

// A "shader" or "properties" of the wrong kind gives no material at all, while a single bad
// property is only left out. Without "shader" the material uses "Standard".
std::unique_ptr<Material> RenderAssetReader::ReadMaterial(const json::Json& entry, std::string_view address,
                                                          const std::function<Ref<Texture>(const std::string&)>& textures) {
  std::string shader = "Standard";
  if (entry.contains("shader")) {
    if (!entry["shader"].is_string()) {
      Debug::LogError("Material '" + std::string(address) + "': \"shader\" must be a text");
      return nullptr;
    }
    shader = entry["shader"].get<std::string>();
  }
  if (entry.contains("properties") && !entry["properties"].is_object()) {
    Debug::LogError("Material '" + std::string(address) + "': \"properties\" must be an object");
    return nullptr;
  }
  auto m = std::make_unique<Material>(std::string(address));
  m->shader = std::move(shader);
  if (!entry.contains("properties")) return m;
  DataFieldBinder binder("Material '" + std::string(address) + "'.properties");
  for (auto it = entry["properties"].begin(); it != entry["properties"].end(); ++it) {
    const std::string& name = it.key();
    const json::Json& value = it.value();
    FieldBinder::Scope at(binder, std::string_view(name));
    // The JSON shape alone picks the table, as the shader's own properties are not consulted: 0.5
    // goes to floats, "#FF0000" to colors, and [1, 0, 0, 1] to vectors even if a colour was meant.
    // The asset form must have no other key.
    if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
      // An empty Ref from the callback counts as not found; the loop then goes on with the next
      // property.
      if (Ref<Texture> t = textures(value["asset"].get<std::string>())) {
        m->textures.insert_or_assign(name, std::move(t));
      } else {
        binder.Error("no texture '" + value["asset"].get<std::string>() + "'");
      }
    } else if (value.is_number()) {
      float f = 0;
      if (FieldBind<float>::Bind(f, value, binder)) m->floats.insert_or_assign(name, f);
    } else if (value.is_string()) {
      Color c;
      if (FieldBind<Color>::Bind(c, value, binder)) m->colors.insert_or_assign(name, c);
    } else if (value.is_array() && value.size() == 4) {
      Vector4 v;
      if (FieldBind<Vector4>::Bind(v, value, binder)) m->vectors.insert_or_assign(name, v);
    } else {
      binder.Error("expected a number, \"#RRGGBB[AA]\", a list of 4 numbers or {\"asset\": \"texture\"}");
    }
  }
  return m;
}

}  // namespace engine
