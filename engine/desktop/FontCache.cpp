/*
 * Renders glyphs with SDL_ttf and keeps their alpha masks, along with line metrics, for each size
 * and weight asked for. Get and Metrics answer from their maps first; on a miss they go through
 * Face, which picks the font and sets its size. Each open font has one current size, shared by
 * both, so Face must come right before a font is measured or drawn.
 */
#include "engine/desktop/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"

namespace engine::desktop {

namespace {
// Only a starting size: Face changes it to whatever a caller asks for.
constexpr int kOpenSize = 16;

// Bit 0 is the weight, the size starts at bit 1 and the code point at bit 21, so sizes must stay
// below 2^20 for keys to be distinct. 'A' (65) at size 16 in bold gives 65 * 2^21 + 33.
std::uint64_t Key(char32_t cp, int size, bool bold) {
  return static_cast<std::uint64_t>(cp) << 21 | static_cast<std::uint64_t>(size) << 1 | (bold ? 1u : 0u);
}

_TTF_Font* Open(const std::filesystem::path& path) {
  if (path.empty()) return nullptr;
  return TTF_OpenFont(path.c_str(), kOpenSize);
}
}  // namespace

FontCache::Files FontCache::Files::Default() {
  const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
  return {dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf"};
}

FontCache::FontCache(Files files) {
  if (TTF_Init() != 0) {
    Debug::LogError(std::string("Desktop: the font library did not start: ") + TTF_GetError() + "; text is not drawn");
    return;
  }
  ttfStarted_ = true;
  regular_ = Open(files.regular);
  if (!regular_) {
    Debug::LogError("Desktop: cannot open the font '" + files.regular.string() + "' (" + TTF_GetError() +
                    "); text is not drawn. scripts/setup.sh installs fonts-dejavu-core");
    return;
  }
  bold_ = Open(files.bold);
  if (!bold_) {
    // The regular file is opened a second time because the style belongs to the open font: setting
    // it on regular_ would turn all text bold.
    bold_ = Open(files.regular);
    synthesizeBold_ = bold_ != nullptr;
    if (bold_) TTF_SetFontStyle(bold_, TTF_STYLE_BOLD);
  }
  regularSize_ = boldSize_ = kOpenSize;
}

// Fonts must be closed before the library shuts down.
FontCache::~FontCache() {
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttfStarted_) TTF_Quit();
}

_TTF_Font* FontCache::Face(int size, bool bold) {
  _TTF_Font* face = bold && bold_ ? bold_ : regular_;
  if (!face) return nullptr;
  // Refers to the recorded size of the chosen font. Setting a size makes SDL_ttf drop its own
  // cached glyphs, so it is skipped when nothing changes; after a failure the record stays as it
  // was and the next call tries again.
  int& current = face == bold_ ? boldSize_ : regularSize_;
  if (current != size) {
    if (TTF_SetFontSize(face, size) != 0) return nullptr;
    current = size;
  }
  return face;
}

FontCache::LineMetrics FontCache::Metrics(int size, bool bold) {
  if (!Available() || size < 1 || size > kMaxSize) return {};
  const std::uint32_t key = static_cast<std::uint32_t>(size) << 1 | (bold ? 1u : 0u);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  LineMetrics m;
  if (_TTF_Font* face = Face(size, bold)) m = {TTF_FontHeight(face), TTF_FontAscent(face)};
  // Stored even when Face failed, so the same request is not tried again.
  metrics_.emplace(key, m);
  return m;
}

const FontCache::Glyph* FontCache::Get(char32_t cp, int size, bool bold) {
  if (!Available() || size < 1 || size > kMaxSize) return nullptr;
  const std::uint64_t key = Key(cp, size, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  // Empties the whole cache at the limit. Glyph pointers returned earlier die with it, so a caller
  // must not keep one across another Get.
  if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
  Glyph g;
  if (_TTF_Font* face = Face(size, bold)) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
      g.advance = advance;
    // Spaces and line breaks have no shape to render; only their advance is kept.
    if (cp != U' ' && cp != U'\n') {
      // Rendered in white because only the alpha is kept, which leaves the text colour out of the
      // cache key.
      if (SDL_Surface* s = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})) {
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
          g.width = argb->w;
          g.height = argb->h;
          g.alpha.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
          SDL_LockSurface(argb);
          for (int y = 0; y < g.height; ++y) {
            // Rows are found by the pitch in bytes, which may exceed the width times four.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < g.width; ++x)
              g.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] =
                  static_cast<std::uint8_t>(row[x] >> 24);
          }
          SDL_UnlockSurface(argb);
          // A converted copy is freed here and the rendered surface below; the test prevents
          // freeing one surface twice.
          if (argb != s) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
      }
    }
  }
  // A glyph that could not be rendered is stored too, so later calls do not retry it.
  return &glyphs_.emplace(key, std::move(g)).first->second;
}

}  // namespace engine::desktop
