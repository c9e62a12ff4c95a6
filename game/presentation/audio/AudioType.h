#pragma once
// The game's sound and music cues. Each member's name is also the name of its audio clip.

#include <array>
#include <string_view>

enum class AudioType : int {
  Music_Battle_Background = 0,
  Music_Home_Background = 1,
  Music_HomeLandBg = 2,
  Music_Game_Win = 3,
  Music_Game_Lose = 4,
  ShortMusic_BuildingBroken = 5,
  ShortMusic_ChestMove = 6,
  ShortMusic_click1 = 7,
  ShortMusic_DrawCardShow = 8,
  ShortMusic_FlopCard = 9,
  ShortMusic_IslandHit = 10,
  ShortMusic_GetCoin = 11,
  ShortMusic_GetCard = 12,
  ShortMusic_DrawCardMove = 13,
  ShortMusic_Cheer = 14,
  Music_Battle_Background_Attack = 15,
  ShortMusic_ChessPutUp = 16,
  ShortMusic_DrawCardFly = 17,
  ShortMusic_ChessLevelUp1 = 18,
  ShortMusic_ChessLevelUp2 = 19,
};

// Member names by value.
inline constexpr std::array<std::string_view, 20> kAudioTypeNames = {
    "Music_Battle_Background",  "Music_Home_Background",
    "Music_HomeLandBg",         "Music_Game_Win",
    "Music_Game_Lose",          "ShortMusic_BuildingBroken",
    "ShortMusic_ChestMove",     "ShortMusic_click1",
    "ShortMusic_DrawCardShow",  "ShortMusic_FlopCard",
    "ShortMusic_IslandHit",     "ShortMusic_GetCoin",
    "ShortMusic_GetCard",       "ShortMusic_DrawCardMove",
    "ShortMusic_Cheer",         "Music_Battle_Background_Attack",
    "ShortMusic_ChessPutUp",    "ShortMusic_DrawCardFly",
    "ShortMusic_ChessLevelUp1", "ShortMusic_ChessLevelUp2"};

// The member's name (the clip name); empty for a value outside the enumeration.
constexpr std::string_view AudioTypeName(AudioType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < static_cast<int>(kAudioTypeNames.size())
             ? kAudioTypeNames[static_cast<std::size_t>(value)]
             : std::string_view();
}
