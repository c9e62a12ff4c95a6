#pragma once

// The tab the lineup editor shows.
enum class BtnType {
  CampBtn = 0,
  CodexBtn = 1,
};
