/*
 * Gathers the distinct characters in the range U+4E00 to U+9FFF from the Chinese localisation
 * texts and writes them as one UTF-8 run. GetAllChineseContent picks the language, then passes
 * each term's text to CollectChinese, which decodes it through NextCodePoint and adds what is new
 * to one shared string. Since that string spans all terms, a character repeated in another term is
 * still written once. The file is written only after everything has been collected.
 */
#include "game/shell/ReadTermContent.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/l10n/Localization.h"
#include "engine/log/Debug.h"
#include "engine/platform/Folders.h"
#include "engine/ui/TextGenerator.h"

namespace {

// The next code point of UTF-8 text at `i` (advanced); none for a malformed sequence (one byte
// skipped).
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& i) {
  // Read as unsigned because plain char may be signed: 0xE4 would then be negative and pass the
  // ASCII test below.
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The high bits of the lead byte give the sequence length and the remaining bits start the
  // value. For E4 B8 AD the lead gives length 3 and 0x4; the next bytes make it 0x138, then
  // 0x4E2D.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++i;
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is rejected before its missing bytes are read.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character right after it is still decoded: E4 41
      // 42 yields nothing, then 'A', then 'B'.
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace

bool ReadTermContent::IsChineseCharacter(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

void ReadTermContent::CollectChinese(const std::string& text, std::u32string& collected) {
  // The loop has no increment of its own; NextCodePoint moves i by at least one byte on every
  // path, which is what ends it.
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = NextCodePoint(text, i);
    if (!c || !IsChineseCharacter(*c)) continue;
    if (collected.find(*c) == std::u32string::npos) collected += *c;
  }
}

std::filesystem::path ReadTermContent::OutputPath() { return engine::platform::Folders::DataPath() / OutputFile; }

bool ReadTermContent::GetAllChineseContent() {
  engine::l10n::LocalizationManager& l10n = engine::l10n::Localization::Manager();
  const auto& languages = l10n.AllLanguages();
  const auto chinese = std::find_if(languages.begin(), languages.end(), [](const engine::l10n::LanguageInfo& l) {
    return l.name.find("Chinese") != std::string::npos;
  });
  if (chinese == languages.end()) {
    engine::Debug::LogWarning("ReadTermContent: no Chinese language in the localisation");
    return false;
  }
  std::u32string collected;
  for (const std::string& term : l10n.Terms())
    if (const std::optional<std::string> text = l10n.TryGetTranslation(term, chinese->name))
      CollectChinese(*text, collected);
  std::string utf8;
  for (const char32_t c : collected) engine::ui::TextGenerator::AppendUtf8(c, utf8);

  const std::filesystem::path path = OutputPath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << utf8;
  // Closed before the check so that a failure while flushing the last bytes also shows in the
  // stream state.
  out.close();
  if (error || !out) {
    engine::Debug::LogError("ReadTermContent: cannot write " + path.string());
    return false;
  }
  return true;
}
