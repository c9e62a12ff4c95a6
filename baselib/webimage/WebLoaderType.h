/*
 * Numbers the kinds of load explicitly, with None as zero.
 */
#pragma once

namespace Com::Qarn::AppBase {

enum class WebLoaderType { None = 0, DownloadSprite = 1, DownloadTexture = 2, UiImage = 3, RawImage = 4, Renderer = 5, SpriteRenderer = 6 };

}  // namespace Com::Qarn::AppBase
