#pragma once
// The developer server a debug build would talk to.

enum class EmGMServerType {
  LOCAL = 0,
  GM_Morvik = 1,
  GM_Tasslo = 2,
  GM_Quennet = 3,
};
