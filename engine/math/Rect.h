/*
 * Stores a rectangle as a corner and a size and derives its edges, centre and hit tests from them.
 * A negative width or height is accepted and kept as given. XMin, XMax, YMin and YMax sort the
 * edges, and Contains and Overlaps go through them, so these tests work for either sign.
 */
#pragma once
// Axis-aligned 2D rectangle: position of the minimum corner and size.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float ax, float ay, float aWidth, float aHeight) : x(ax), y(ay), width(aWidth), height(aHeight) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  // Swapped limits give a negative size, which the edge getters still put in order.
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  // With x = 10 and width = -4 the edges are 6 and 10.
  constexpr float XMin() const { return width < 0.0f ? x + width : x; }
  constexpr float XMax() const { return width < 0.0f ? x : x + width; }
  constexpr float YMin() const { return height < 0.0f ? y + height : y; }
  constexpr float YMax() const { return height < 0.0f ? y : y + height; }
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  // Needs no sign test: 10 + (-4 * 0.5) = 8 is still the middle.
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Min() const { return {XMin(), YMin()}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }

  // Minimum edges included, maximum edges excluded.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
  }
  // Open overlap: rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
  }

  std::string ToString() const;

  // Compares stored fields, so x 10 with width -4 differs from x 6 with width 4.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

}  // namespace engine
