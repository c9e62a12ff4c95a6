/*
 * Stores a text with its font, sizes and colour as plain values, without checking them in the
 * setters. It derives from Component directly, so unlike the renderers it has no material slots,
 * bounds or enabled switch of its own.
 */
#pragma once
// A text drawn in the world.

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class TextMesh : public Component {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Ref<engine::Font> Font() const { return font_; }
  void SetFont(Ref<engine::Font> font) { font_ = std::move(font); }
  // 0: the font's own size.
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  float CharacterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  const engine::Color& Color() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }

 private:
  friend void RegisterRenderTypes(TypeRegistry& registry);

  std::string text_;
  Ref<engine::Font> font_;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  engine::Color color_ = engine::Color::White();
};

}  // namespace engine
