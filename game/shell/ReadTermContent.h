#pragma once
// Developer tool: collects every distinct Chinese character of the localisation texts' Chinese
// language into one text file (for building a reduced font). Nothing in the game calls it.

#include <filesystem>
#include <string>

class ReadTermContent {
 public:
  // Under the application's data folder.
  static constexpr const char* OutputFile = "Functions/GamePlay/Res/TmpTxtFile/ChineseTxtContent.txt";

  // U+4E00 to U+9FFF inclusive.
  static bool IsChineseCharacter(char32_t c);
  // The characters of `text` (UTF-8) that are Chinese, each once, in the order first met, added
  // to `collected` (UTF-8). Malformed bytes are skipped.
  static void CollectChinese(const std::string& text, std::u32string& collected);
  // The first language (in the localisation's list) whose name contains "Chinese"; for every term
  // its text in that language; the Chinese characters of all of them written, once each, without
  // separators, to OutputFile. False (logged) without such a language or when the file cannot be
  // written.
  static bool GetAllChineseContent();
  static std::filesystem::path OutputPath();
};
