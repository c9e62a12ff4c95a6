#pragma once
// Languages of the profile's language setting (stored as int).

enum class EmLanguageType {
  En = 0,
  Cn = 1,
};
