/*
 * Converts between cells of the map grid and world positions, for single cells and for objects of
 * several cells. An object's anchor is its cell with the lowest x and the highest z, and the
 * methods share that convention: PlaceToIntPos undoes CalcPlacePosition, and CalcBounds builds its
 * box from the corner cells of CalcMinMax. Nothing is stored; the grid comes in with each call
 * that needs it.
 */
#include "tools/authoring/art/MGEditorCalc.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Velmora_Art::Integration::Scripts {

namespace {

// Signed overflow is undefined in C++, so the sum is formed in unsigned numbers, where it wraps.
int Add(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int Sub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Towards zero; NaN gives 0, values beyond the int range its nearest end.
int Truncate(float v) {
  // The checks must come before the cast, which is undefined for NaN and for values outside the
  // int range. The upper limit is 2 to the power 31 because a float cannot hold the largest int
  // exactly.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Adding half a cell away from zero before truncating picks the nearest cell on either side: with
// cell 1 and gap 0, 1.4 becomes 1.9 and gives 1, while -1.4 becomes -1.9 and gives -1. A point
// inside a gap goes to the cell nearer to the offset.
int HitAxis(float pos, float offset, float cell, float gap) {
  const float d = pos - offset;
  return Truncate((d > 0 ? d + cell / 2 : d - cell / 2) / (cell + gap));
}

}  // namespace

engine::Vector3 MGEditorCalc::CalcWorldPosition(const engine::Vector3Int& p, const MGEditorSetting& s) {
  return s.centerOffset + engine::Vector3::Scale(p.ToVector3(), s.cellSize + s.gap);
}

engine::Vector3 MGEditorCalc::CalcPlacePosition(const engine::Vector3Int& p, const engine::Vector3Int& size,
                                                const MGEditorSetting& s) {
  // Moves from the centre of the anchor cell to the centre of the object: with unit cells, size.x
  // 3 shifts x by +1 and size.z 2 shifts z by -0.5. The height stays that of the anchor.
  return CalcWorldPosition(p, s) + engine::Vector3((static_cast<float>(size.x) / 2 - 0.5f) * s.cellSize.x, 0,
                                                   (0.5f - static_cast<float>(size.z) / 2) * s.cellSize.z);
}

engine::Vector3Int MGEditorCalc::CalcHitPosition(const engine::Vector3& worldPos, const MGEditorSetting& s) {
  return {HitAxis(worldPos.x, s.centerOffset.x, s.cellSize.x, s.gap.x),
          HitAxis(worldPos.y, s.centerOffset.y, s.cellSize.y, s.gap.y),
          HitAxis(worldPos.z, s.centerOffset.z, s.cellSize.z, s.gap.z)};
}

engine::Vector3Int MGEditorCalc::PlaceToIntPos(const engine::Vector3& placePos, const engine::Vector3Int& size,
                                               const MGEditorSetting& s) {
  engine::Vector3 point = placePos;
  const engine::Vector3 half = s.halfCellSize();
  // The centre of an even size lies on the border between two cells, and half a cell moves it onto
  // a cell centre. With unit cells and no offset, size (2, 1, 2) anchored at (3, 0, 5) is centred
  // at (3.5, 0, 4.5); the shift gives cell (4, 0, 5), and the last line takes x back to 3 and
  // leaves z at 5.
  if (size.x % 2 == 0) point.x += half.x;
  if (size.z % 2 == 0) point.z += half.z;
  const engine::Vector3Int h = CalcHitPosition(point, s);
  return {Sub(h.x, size.x / 2), h.y, Add(h.z, Sub(size.z, 1) / 2)};
}

std::pair<engine::Vector3Int, engine::Vector3Int> MGEditorCalc::CalcMinMax(const engine::Vector3Int& position,
                                                                           const engine::Vector3Int& size) {
  // Both ends are inclusive, hence the ones: size (2, 1, 3) at (4, 0, 6) covers (4, 0, 4) to (5,
  // 0, 6).
  const engine::Vector3Int min(position.x, position.y, Add(Sub(position.z, size.z), 1));
  const engine::Vector3Int max(Sub(Add(position.x, size.x), 1), Sub(Add(position.y, size.y), 1), position.z);
  return {min, max};
}

engine::Bounds MGEditorCalc::CalcBounds(const engine::Vector3Int& p, const engine::Vector3Int& size,
                                        const MGEditorSetting& s) {
  const auto [low, high] = CalcMinMax(p, size);
  const engine::Vector3 lowPos = CalcWorldPosition(low, s);
  const engine::Vector3 highPos = CalcWorldPosition(high, s);
  const engine::Vector3 half = s.cellSize / 2;
  engine::Bounds bounds;
  bounds.center = CalcPlacePosition(p, size, s);
  // Half the distance between the outer faces of the corner cells; three unit cells without gaps
  // give 1.5.
  bounds.extents = ((highPos + half) - (lowPos - half)) / 2;
  return bounds;
}

engine::Vector3 MGEditorCalc::CalcWorldSize(const engine::Vector3Int& size, const MGEditorSetting& s) {
  return engine::Vector3::Scale(s.cellSize, size.ToVector3());
}

bool MGEditorCalc::InBounds(const engine::Vector3Int& position, const engine::Vector3Int& min,
                            const engine::Vector3Int& max) {
  return min.x <= position.x && position.x <= max.x && min.y <= position.y && position.y <= max.y &&
         min.z <= position.z && position.z <= max.z;
}

}  // namespace Velmora_Art::Integration::Scripts
