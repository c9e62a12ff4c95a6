#pragma once
// Glyphs for the software renderer, drawn once per code point, pixel size and weight by SDL_ttf
// from the packaged DejaVu faces (fonts-dejavu-core) and kept as coverage masks. A face that
// cannot be opened is logged once; text in it is then left out.

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine::desktop {

class FontCache {
 public:
  struct Files {
    std::filesystem::path regular;
    std::filesystem::path bold;  // empty or missing: the regular face made bold
    // DejaVu Sans and DejaVu Sans Bold where fonts-dejavu-core puts them.
    static Files Default();
  };

  struct Glyph {
    int advance = 0;  // pen movement, pixels
    int width = 0;
    int height = 0;  // a line's height: the mask's top row is the line's top
    std::vector<std::uint8_t> alpha;
  };

  static constexpr int kMaxSize = 512;
  // Glyphs kept before the cache starts afresh.
  static constexpr std::size_t kMaxGlyphs = 16384;

  explicit FontCache(Files files = Files::Default());
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // A face could be opened.
  bool Available() const { return regular_ != nullptr; }
  // The glyph at a pixel size (1..kMaxSize); null without a face or outside those sizes.
  const Glyph* Get(char32_t codePoint, int size, bool bold);
  struct LineMetrics {
    int height = 0;  // of a glyph's mask
    int ascent = 0;  // from the mask's top to the baseline
  };
  // The line metrics at that size (zero without a face).
  LineMetrics Metrics(int size, bool bold);
  std::size_t GlyphCount() const { return glyphs_.size(); }

 private:
  _TTF_Font* Face(int size, bool bold);

  bool ttfStarted_ = false;
  _TTF_Font* regular_ = nullptr;
  _TTF_Font* bold_ = nullptr;
  bool synthesizeBold_ = false;
  int regularSize_ = 0;
  int boldSize_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint32_t, LineMetrics> metrics_;
};

}  // namespace engine::desktop
