#include "engine/desktop/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::desktop {

namespace {

struct Rgba {
  std::uint32_t r = 0, g = 0, b = 0, a = 0;
};

std::uint32_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
}

Rgba BytesOf(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// x / 255 for x in [0, 255 * 255], rounded.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline void Blend(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  if (a >= 255) {
    dst = 0xFF000000u | r << 16 | g << 8 | b;
    return;
  }
  if (a == 0) return;
  const std::uint32_t d = dst;
  const std::uint32_t inv = 255 - a;
  const std::uint32_t dr = Div255(r * a + ((d >> 16) & 255u) * inv);
  const std::uint32_t dg = Div255(g * a + ((d >> 8) & 255u) * inv);
  const std::uint32_t db = Div255(b * a + (d & 255u) * inv);
  const std::uint32_t da = a + Div255((d >> 24) * inv);
  dst = da << 24 | dr << 16 | dg << 8 | db;
}

// The depth over the shape as z = a x + b y + c (Newell's normal of its corners).
struct DepthPlane {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  bool flat = false;  // seen edge-on

  template <class Points>
  static DepthPlane Of(const Points& p, std::size_t n) {
    double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const auto& u = p[i];
      const auto& v = p[(i + 1) % n];
      nx += (static_cast<double>(u.y) - v.y) * (static_cast<double>(u.z) + v.z);
      ny += (static_cast<double>(u.z) - v.z) * (static_cast<double>(u.x) + v.x);
      nz += (static_cast<double>(u.x) - v.x) * (static_cast<double>(u.y) + v.y);
      cx += u.x;
      cy += u.y;
      cz += u.z;
    }
    DepthPlane d;
    if (std::fabs(nz) < 1e-9) {
      d.flat = true;
      return d;
    }
    cx /= static_cast<double>(n);
    cy /= static_cast<double>(n);
    cz /= static_cast<double>(n);
    d.a = static_cast<float>(-nx / nz);
    d.b = static_cast<float>(-ny / nz);
    d.c = static_cast<float>(cz + (nx * cx + ny * cy) / nz);
    return d;
  }
};

// Clamps a float to the int range the clip allows before converting.
inline int CeilClamped(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(std::ceil(v));
}

// Visits the spans of a convex polygon: fn(row, firstColumn, endColumn).
template <class Points, class Fn>
void Spans(const Points& p, std::size_t n, const PixelRect& clip, Fn&& fn) {
  if (n < 3 || clip.Empty()) return;
  float ymin = p[0].y, ymax = p[0].y;
  for (std::size_t i = 1; i < n; ++i) {
    ymin = std::min(ymin, p[i].y);
    ymax = std::max(ymax, p[i].y);
  }
  if (!std::isfinite(ymin) || !std::isfinite(ymax)) return;
  const int r0 = CeilClamped(ymin - 0.5f, clip.y0, clip.y1);
  const int r1 = CeilClamped(ymax - 0.5f, clip.y0, clip.y1);
  for (int r = r0; r < r1; ++r) {
    const float yc = static_cast<float>(r) + 0.5f;
    float xl = INFINITY, xr = -INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
      const auto& a = p[i];
      const auto& b = p[(i + 1) % n];
      if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
        const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (!(xl < xr)) continue;
    const int c0 = CeilClamped(xl - 0.5f, clip.x0, clip.x1);
    const int c1 = CeilClamped(xr - 0.5f, clip.x0, clip.x1);
    if (c0 < c1) fn(r, c0, c1);
  }
}

// Inverse of the projective map of the unit square onto a quad: pixel -> (U, V, W), u = U/W.
struct Homography {
  double m[3][3]{};
  bool affine = false;
  bool valid = false;

  static Homography OfQuad(const std::array<RasterPoint, 4>& q) {
    // The unit square's (0,0), (1,0), (1,1), (0,1) go to bottom-left, bottom-right, top-right,
    // top-left.
    const double x0 = q[0].x, y0 = q[0].y, x1 = q[3].x, y1 = q[3].y, x2 = q[2].x, y2 = q[2].y, x3 = q[1].x, y3 = q[1].y;
    double a, b, c, d, e, f, g, h;
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double scale =
        std::max({std::fabs(x1 - x0), std::fabs(y1 - y0), std::fabs(x3 - x0), std::fabs(y3 - y0), 1e-9});
    Homography out;
    if (std::fabs(sx) < 1e-6 * scale && std::fabs(sy) < 1e-6 * scale) {
      a = x1 - x0, b = x3 - x0, c = x0, d = y1 - y0, e = y3 - y0, f = y0, g = 0, h = 0;
      out.affine = true;
    } else {
      const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
      const double det = dx1 * dy2 - dx2 * dy1;
      if (std::fabs(det) < 1e-12) return out;
      g = (sx * dy2 - dx2 * sy) / det;
      h = (dx1 * sy - sx * dy1) / det;
      a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
      d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
    }
    // Adjugate of [[a b c] [d e f] [g h 1]].
    out.m[0][0] = e - f * h, out.m[0][1] = c * h - b, out.m[0][2] = b * f - c * e;
    out.m[1][0] = f * g - d, out.m[1][1] = a - c * g, out.m[1][2] = c * d - a * f;
    out.m[2][0] = d * h - e * g, out.m[2][1] = b * g - a * h, out.m[2][2] = a * e - b * d;
    out.valid = std::fabs(out.m[2][2]) > 1e-12 || !out.affine;
    return out;
  }
};

bool RadialShows(RadialFill radial, float amount, float u, float v) {
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  float part = 0.0f;
  switch (radial) {
    case RadialFill::None:
      return true;
    case RadialFill::Radial360: {
      float a = std::atan2(u - 0.5f, v - 0.5f);
      if (a < 0.0f) a += kTurn;
      part = a / kTurn;
      break;
    }
    case RadialFill::Radial180:
      part = (std::numbers::pi_v<float> - std::atan2(v, u - 0.5f)) / std::numbers::pi_v<float>;
      break;
    case RadialFill::Radial90:
      part = std::atan2(u, v) / (0.5f * std::numbers::pi_v<float>);
      break;
  }
  return part <= amount;
}

inline int Wrap(int i, int n, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, n - 1);
  i %= n;
  return i < 0 ? i + n : i;
}

inline float Fraction(float f) {
  return f - std::floor(f);
}

}  // namespace

void FillConvex(Framebuffer& fb, std::span<const RasterPoint> points, const Color& color, DepthMode depth,
                const PixelRect& clip) {
  const Rgba c = BytesOf(color);
  if (c.a == 0 || points.size() < 3) return;
  const PixelRect area = clip.Intersect(fb.Bounds());
  const DepthPlane plane = depth == DepthMode::None ? DepthPlane{} : DepthPlane::Of(points, points.size());
  if (depth != DepthMode::None && plane.flat) return;
  const std::uint32_t opaque = 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
  Spans(points, points.size(), area, [&](int r, int c0, int c1) {
    std::uint32_t* row = fb.Row(r);
    if (depth == DepthMode::None) {
      if (c.a >= 255) {
        std::fill(row + c0, row + c1, opaque);
      } else {
        for (int x = c0; x < c1; ++x) Blend(row[x], c.r, c.g, c.b, c.a);
      }
      return;
    }
    float* zrow = fb.DepthRow(r);
    const float yc = static_cast<float>(r) + 0.5f;
    float z = plane.a * (static_cast<float>(c0) + 0.5f) + plane.b * yc + plane.c;
    for (int x = c0; x < c1; ++x, z += plane.a) {
      if (!(z < zrow[x])) continue;
      if (depth == DepthMode::TestWrite) zrow[x] = z;
      Blend(row[x], c.r, c.g, c.b, c.a);
    }
  });
}

void FillQuad(Framebuffer& fb, const QuadPaint& q, DepthMode depth, const PixelRect& clip) {
  const Rgba tint = BytesOf(q.tint);
  if (tint.a == 0) return;
  if (q.radial != RadialFill::None && !(q.fillAmount > 0.0f)) return;
  const Texture* tex = q.texture;
  if (tex &&
      (tex->Width() < 1 || tex->Height() < 1 ||
       tex->Pixels().size() < static_cast<std::size_t>(tex->Width()) * static_cast<std::size_t>(tex->Height()) * 4u))
    tex = nullptr;
  if (!tex && q.radial == RadialFill::None) {
    FillConvex(fb, q.corners, q.tint, depth, clip);
    return;
  }
  const Homography hom = Homography::OfQuad(q.corners);
  if (!hom.valid) return;
  const DepthPlane plane = depth == DepthMode::None ? DepthPlane{} : DepthPlane::Of(q.corners, 4);
  if (depth != DepthMode::None && plane.flat) return;
  const PixelRect area = clip.Intersect(fb.Bounds());
  const int tw = tex ? tex->Width() : 1, th = tex ? tex->Height() : 1;
  const std::uint8_t* texels = tex ? tex->Pixels().data() : nullptr;
  const TextureWrapMode wrap = tex ? tex->wrapMode : TextureWrapMode::Clamp;
  const bool repeats = q.repeat.x != 1.0f || q.repeat.y != 1.0f;
  const float fill = std::clamp(q.fillAmount, 0.0f, 1.0f);
  const bool radial = q.radial != RadialFill::None && fill < 1.0f;

  Spans(q.corners, 4, area, [&](int r, int c0, int c1) {
    std::uint32_t* row = fb.Row(r);
    float* zrow = depth == DepthMode::None ? nullptr : fb.DepthRow(r);
    const double yc = static_cast<double>(r) + 0.5;
    const double x0 = static_cast<double>(c0) + 0.5;
    double U = hom.m[0][0] * x0 + hom.m[0][1] * yc + hom.m[0][2];
    double V = hom.m[1][0] * x0 + hom.m[1][1] * yc + hom.m[1][2];
    double W = hom.m[2][0] * x0 + hom.m[2][1] * yc + hom.m[2][2];
    float z = plane.a * static_cast<float>(x0) + plane.b * static_cast<float>(yc) + plane.c;
    for (int x = c0; x < c1; ++x, U += hom.m[0][0], V += hom.m[1][0], W += hom.m[2][0], z += plane.a) {
      if (zrow && !(z < zrow[x])) continue;
      const double inv = W != 0.0 ? 1.0 / W : 0.0;
      const float u = std::clamp(static_cast<float>(U * inv), 0.0f, 1.0f);
      const float v = std::clamp(static_cast<float>(V * inv), 0.0f, 1.0f);
      if (radial && !RadialShows(q.radial, fill, u, v)) continue;
      std::uint32_t cr = tint.r, cg = tint.g, cb = tint.b, ca = tint.a;
      if (texels) {
        const float su = repeats ? Fraction(u * q.repeat.x) : u;
        const float sv = repeats ? Fraction(v * q.repeat.y) : v;
        const float tu = q.uv.x + su * q.uv.width;
        const float tv = q.uv.y + sv * q.uv.height;
        const int col = Wrap(static_cast<int>(std::floor(tu * static_cast<float>(tw))), tw, wrap);
        const int trow = Wrap(static_cast<int>(std::floor(tv * static_cast<float>(th))), th, wrap);
        const std::uint8_t* t =
            texels +
            (static_cast<std::size_t>(trow) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(col)) * 4u;
        cr = Div255(cr * t[0]);
        cg = Div255(cg * t[1]);
        cb = Div255(cb * t[2]);
        ca = Div255(ca * t[3]);
        if (ca == 0) continue;
      }
      if (zrow && depth == DepthMode::TestWrite) zrow[x] = z;
      Blend(row[x], cr, cg, cb, ca);
    }
  });
}

void DrawMask(Framebuffer& fb, int x, int y, int w, int h, const std::uint8_t* alpha, int pitch, const Color& color,
              const PixelRect& clip) {
  const Rgba c = BytesOf(color);
  if (c.a == 0 || !alpha) return;
  const PixelRect area = clip.Intersect(fb.Bounds()).Intersect({x, y, x + w, y + h});
  for (int r = area.y0; r < area.y1; ++r) {
    std::uint32_t* row = fb.Row(r);
    const std::uint8_t* src = alpha + static_cast<std::ptrdiff_t>(r - y) * pitch;
    for (int col = area.x0; col < area.x1; ++col) {
      const std::uint32_t a = src[col - x];
      if (a == 0) continue;
      Blend(row[col], c.r, c.g, c.b, c.a >= 255 ? a : Div255(a * c.a));
    }
  }
}

}  // namespace engine::desktop
