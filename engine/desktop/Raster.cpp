/*
 * Turns shapes into pixels. Spans walks the rows of a convex shape and hands runs of columns to a
 * callback, which blends colour and, where asked, tests and stores depth along a plane fitted to
 * the corners. FillConvex does this with one colour. FillQuad inverts the quad's projection to
 * find a pixel's place in the texture or radial fill, and passes plain quads on to FillConvex.
 * DrawMask skips spans and blends a rectangle of coverage. Shapes are clipped to the framebuffer's
 * bounds before a row is touched, and pixels written here end up with alpha 255.
 */
#include "engine/desktop/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::desktop {

namespace {

struct Rgba {
  std::uint32_t r = 0, g = 0, b = 0, a = 0;
};

std::uint32_t ToByte(float v) {
  // The negated test sends NaN to 0 too, so the cast below sees only values between 0 and 1.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
}

Rgba BytesOf(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// x / 255 for x in [0, 255 * 255], rounded.
inline std::uint32_t Div255(std::uint32_t x) {
  // Divides by shifts alone: 255 * 128 = 32640 becomes 32768, then (32768 + 128) >> 8 = 128.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// A colour ready to blend: red and blue, and green, premultiplied by alpha in 1/256 steps (the
// framebuffer stays opaque, so only the colour channels mix).
struct Paint {
  std::uint32_t rb = 0, g = 0, inverse = 256, opaque = 0;
  bool solid = false;

  static Paint Of(std::uint32_t r, std::uint32_t g8, std::uint32_t b, std::uint32_t a) {
    Paint p;
    // Adding the top bit stretches 255 to 256, so full alpha is exact and dividing by 256 is a
    // shift. 127 stays 127, 128 becomes 129.
    const std::uint32_t a256 = a + (a >> 7);  // 0..256
    // Red and blue share one multiplication: a product is at most 255 * 256 = 65280, which fits 16
    // bits, so blue can't spill into red.
    p.rb = (r << 16 | b) * a256;
    p.g = (g8 << 8) * a256;
    p.inverse = 256 - a256;
    p.opaque = 0xFF000000u | r << 16 | g8 << 8 | b;
    p.solid = a256 >= 256;
    return p;
  }

  void Over(std::uint32_t& dst) const {
    if (solid) {
      dst = opaque;
      return;
    }
    const std::uint32_t d = dst;
    // The weights of old and new add up to 256, so no channel's sum outgrows its 16 bits, and the
    // mask drops the fractions. White with alpha 128 over black gives 255 * 129 >> 8 = 128.
    const std::uint32_t rbOut = (((d & 0xFF00FFu) * inverse + rb) >> 8) & 0xFF00FFu;
    const std::uint32_t gOut = (((d & 0xFF00u) * inverse + g) >> 8) & 0xFF00u;
    dst = 0xFF000000u | rbOut | gOut;
  }
};

inline void Blend(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  if (a == 0) return;
  Paint::Of(r, g, b, a).Over(dst);
}

// The depth over the shape as z = a x + b y + c (Newell's normal of its corners).
struct DepthPlane {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  bool flat = false;  // seen edge-on

  // Fits the plane through the mean of the corners, so a slightly bent shape still gets a sensible
  // depth. Either winding works, because the normal's sign cancels in the divisions by nz. Sums
  // run in double to limit rounding.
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
    // nz is twice the signed area seen on screen. Near zero the slopes would blow up, so the plane
    // is marked flat and the fill functions skip the shape when depth is in use.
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
  // Compares before converting, since casting a float beyond the int range is undefined. NaN gives
  // lo.
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(std::ceil(v));
}

// Visits the spans of a convex polygon: fn(row, firstColumn, endColumn).
template <class Points, class Fn>
void Spans(const Points& p, std::size_t n, const PixelRect& clip, Fn&& fn) {
  // 32 is the capacity of the edge array below; a shape with more corners draws nothing.
  if (n < 3 || n > 32 || clip.Empty()) return;
  struct Edge {
    float y0, y1, x0, slope;  // y0 < y1; x at y0; dx per dy
  };
  std::array<Edge, 32> edges;
  std::size_t count = 0;
  float ymin = p[0].y, ymax = p[0].y;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % n];
    ymin = std::min(ymin, a.y);
    ymax = std::max(ymax, a.y);
    // A level edge would divide by zero in the slope. Its neighbours already bound the rows, so it
    // can be dropped.
    if (a.y == b.y) continue;
    const bool down = a.y < b.y;
    const auto& top = down ? a : b;
    const auto& bottom = down ? b : a;
    edges[count++] = {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
  }
  if (!std::isfinite(ymin) || !std::isfinite(ymax) || count < 2) return;
  // Finds the rows whose centre lies in [ymin, ymax): ymin 2.5 starts at row 2, ymin 2.6 at row 3.
  // Because the lower end is left out, shapes sharing a level edge neither overlap nor leave a
  // gap.
  const int r0 = CeilClamped(ymin - 0.5f, clip.y0, clip.y1);
  const int r1 = CeilClamped(ymax - 0.5f, clip.y0, clip.y1);
  for (int r = r0; r < r1; ++r) {
    const float yc = static_cast<float>(r) + 0.5f;
    float xl = INFINITY, xr = -INFINITY;
    for (std::size_t i = 0; i < count; ++i) {
      const Edge& e = edges[i];
      // Half-open like the rows, so a corner exactly on a row's centre isn't counted for both the
      // edge ending there and the one starting there.
      if (yc < e.y0 || yc >= e.y1) continue;
      const float x = e.x0 + (yc - e.y0) * e.slope;
      // A convex shape crosses a row in one run, so the outermost crossings are enough and the
      // winding doesn't matter.
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (!(xl < xr)) continue;
    // Columns follow the same rule by pixel centre: left border in, right border out.
    const int c0 = CeilClamped(xl - 0.5f, clip.x0, clip.x1);
    const int c1 = CeilClamped(xr - 0.5f, clip.x0, clip.x1);
    if (c0 < c1) fn(r, c0, c1);
  }
}

// Opaque pixels of one row where they are nearer than what is there; depth z0 at the first,
// rising by dz a pixel.
void DepthSpan(float* zs, std::uint32_t* px, int n, float z0, float dz, std::uint32_t colour) {
  // Shared by both loops: the vector loop takes four pixels at a time, the plain loop the
  // remaining ones, or the whole span without SSE2.
  int i = 0;
#if defined(__SSE2__)
  const __m128 steps = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
  const __m128 colours = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(colour)));
  __m128 zv = _mm_add_ps(_mm_set1_ps(z0), _mm_mul_ps(_mm_set1_ps(dz), steps));
  const __m128 step = _mm_set1_ps(4.0f * dz);
  for (; i + 4 <= n; i += 4, zv = _mm_add_ps(zv, step)) {
    const __m128 old = _mm_loadu_ps(zs + i);
    // Lanes are all ones where the new depth is nearer. The masks then pick new or old values
    // without branching; pixels travel as floats only for these bit operations and their bits stay
    // unchanged.
    const __m128 nearer = _mm_cmplt_ps(zv, old);
    _mm_storeu_ps(zs + i, _mm_or_ps(_mm_and_ps(nearer, zv), _mm_andnot_ps(nearer, old)));
    const __m128 pixels = _mm_loadu_ps(reinterpret_cast<const float*>(px + i));
    _mm_storeu_ps(reinterpret_cast<float*>(px + i),
                  _mm_or_ps(_mm_and_ps(nearer, colours), _mm_andnot_ps(nearer, pixels)));
  }
#endif
  for (; i < n; ++i) {
    const float z = z0 + dz * static_cast<float>(i);
    if (z < zs[i]) {
      zs[i] = z;
      px[i] = colour;
    }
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
    // Both are zero when the diagonals share a midpoint, that is, for a parallelogram, whose map
    // needs no perspective terms.
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    // Makes the tolerance relative to the quad's size; the floor of 1e-9 keeps it above zero for a
    // quad shrunk to a point.
    const double scale =
        std::max({std::fabs(x1 - x0), std::fabs(y1 - y0), std::fabs(x3 - x0), std::fabs(y3 - y0), 1e-9});
    Homography out;
    if (std::fabs(sx) < 1e-6 * scale && std::fabs(sy) < 1e-6 * scale) {
      a = x1 - x0, b = x3 - x0, c = x0, d = y1 - y0, e = y3 - y0, f = y0, g = 0, h = 0;
      out.affine = true;
    } else {
      const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
      const double det = dx1 * dy2 - dx2 * dy1;
      // The two sides at the top-right corner lie on one line, so there is nothing to solve.
      // Returning with valid still false makes FillQuad draw nothing.
      if (std::fabs(det) < 1e-12) return out;
      g = (sx * dy2 - dx2 * sy) / det;
      h = (dx1 * sy - sx * dy1) / det;
      a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
      d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
    }
    // Adjugate of [[a b c] [d e f] [g h 1]].
    out.m[0][0] = e - f * h, out.m[0][1] = c * h - b, out.m[0][2] = b * f - c * e;
    // The adjugate differs from the true inverse only by the determinant, a common factor that
    // cancels in U/W and V/W, so no division is needed here.
    out.m[1][0] = f * g - d, out.m[1][1] = a - c * g, out.m[1][2] = c * d - a * f;
    out.m[2][0] = d * h - e * g, out.m[2][1] = b * g - a * h, out.m[2][2] = a * e - b * d;
    // For an affine map this entry is the parallelogram's signed area, and W throughout the quad.
    // A collapsed one is refused before it is divided by.
    out.valid = std::fabs(out.m[2][2]) > 1e-12 || !out.affine;
    return out;
  }
};

// atan2 within 1e-5 rad, without the library call (it runs per pixel of a radial fill).
float FastAtan2(float y, float x) {
  // Reduces the angle to a ratio in 0..1, evaluates a polynomial there, then mirrors the result
  // back by octant, half-plane and sign. The origin gives 0.
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float most = std::max(ax, ay);
  if (most == 0.0f) return 0.0f;
  const float a = std::min(ax, ay) / most;
  const float s = a * a;
  float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
  if (ay > ax) r = 0.5f * std::numbers::pi_v<float> - r;
  if (x < 0.0f) r = std::numbers::pi_v<float> - r;
  return y < 0.0f ? -r : r;
}

bool RadialShows(RadialFill radial, float amount, float u, float v) {
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  float part = 0.0f;
  switch (radial) {
    case RadialFill::None:
      return true;
    case RadialFill::Radial360: {
      // Taking u as the first argument puts zero at the top and makes the angle grow clockwise:
      // the middle of the right side gives a quarter turn, part 0.25.
      float a = FastAtan2(u - 0.5f, v - 0.5f);
      if (a < 0.0f) a += kTurn;
      part = a / kTurn;
      break;
    }
    case RadialFill::Radial180:
      // Counted down from pi, so the left end of the bottom side is 0, straight up is 0.5 and the
      // right end is 1.
      part = (std::numbers::pi_v<float> - FastAtan2(v, u - 0.5f)) / std::numbers::pi_v<float>;
      break;
    case RadialFill::Radial90:
      // Swapped arguments again: 0 along the left side, 1 along the bottom.
      part = FastAtan2(u, v) / (0.5f * std::numbers::pi_v<float>);
      break;
  }
  return part <= amount;
}

inline int Wrap(int i, int n, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, n - 1);
  // The remainder keeps the sign of i, hence the correction: with n = 4, -1 stays -1 and becomes
  // 3.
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
  // An edge-on shape has no usable depth slope. Without depth the plane isn't computed, so flat
  // stays false.
  if (depth != DepthMode::None && plane.flat) return;
  const Paint paint = Paint::Of(c.r, c.g, c.b, c.a);
  Spans(points, points.size(), area, [&](int r, int c0, int c1) {
    std::uint32_t* row = fb.Row(r);
    if (depth == DepthMode::None) {
      if (paint.solid) {
        std::fill(row + c0, row + c1, paint.opaque);
      } else {
        for (int x = c0; x < c1; ++x) paint.Over(row[x]);
      }
      return;
    }
    float* zrow = fb.DepthRow(r);
    const float yc = static_cast<float>(r) + 0.5f;
    // Depth is taken at the centre of the first pixel and then grows by plane.a per column.
    float z = plane.a * (static_cast<float>(c0) + 0.5f) + plane.b * yc + plane.c;
    if (depth == DepthMode::TestWrite && paint.solid) {
      DepthSpan(zrow + c0, row + c0, c1 - c0, z, plane.a, paint.opaque);
      return;
    }
    for (int x = c0; x < c1; ++x, z += plane.a) {
      // Blended pixels store their depth too under TestWrite, so whatever is drawn later behind
      // them stays hidden; see-through shapes therefore depend on drawing order.
      if (!(z < zrow[x])) continue;
      if (depth == DepthMode::TestWrite) zrow[x] = z;
      paint.Over(row[x]);
    }
  });
}

void FillQuad(Framebuffer& fb, const QuadPaint& q, DepthMode depth, const PixelRect& clip) {
  const Rgba tint = BytesOf(q.tint);
  if (tint.a == 0) return;
  // RadialShows accepts part <= amount, so a fill of 0 would still leave a thin line where the
  // part is exactly 0.
  if (q.radial != RadialFill::None && !(q.fillAmount > 0.0f)) return;
  const Texture* tex = q.texture;
  // A texture holding fewer bytes than its size calls for would be read past its end; the quad
  // falls back to its tint alone.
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

  // The uv rectangle is scaled to texels once here, not for every pixel.
  const float uvX = q.uv.x * static_cast<float>(tw), uvW = q.uv.width * static_cast<float>(tw);
  const float uvY = q.uv.y * static_cast<float>(th), uvH = q.uv.height * static_cast<float>(th);
  const Paint flat = Paint::Of(tint.r, tint.g, tint.b, tint.a);

  Spans(q.corners, 4, area, [&](int r, int c0, int c1) {
    std::uint32_t* row = fb.Row(r);
    float* zrow = depth == DepthMode::None ? nullptr : fb.DepthRow(r);
    const double yc = static_cast<double>(r) + 0.5;
    const double x0 = static_cast<double>(c0) + 0.5;
    // U, V and W are linear in x, so along a row they advance by additions; only a perspective
    // quad pays for a division per pixel.
    double U = hom.m[0][0] * x0 + hom.m[0][1] * yc + hom.m[0][2];
    double V = hom.m[1][0] * x0 + hom.m[1][1] * yc + hom.m[1][2];
    double W = hom.m[2][0] * x0 + hom.m[2][1] * yc + hom.m[2][2];
    const double stepU = hom.m[0][0], stepV = hom.m[1][0], stepW = hom.m[2][0];
    // An affine map keeps W: u and v then step evenly along the row.
    const double invW = W != 0.0 ? 1.0 / W : 0.0;
    float u = static_cast<float>(U * invW), v = static_cast<float>(V * invW);
    const float du = hom.affine ? static_cast<float>(stepU * invW) : 0.0f;
    const float dv = hom.affine ? static_cast<float>(stepV * invW) : 0.0f;
    float z = plane.a * static_cast<float>(x0) + plane.b * static_cast<float>(yc) + plane.c;
    for (int x = c0; x < c1; ++x, z += plane.a) {
      if (!hom.affine) {
        const double inv = W != 0.0 ? 1.0 / W : 0.0;
        u = static_cast<float>(U * inv);
        v = static_cast<float>(V * inv);
        U += stepU;
        V += stepV;
        W += stepW;
      }
      // Pixel centres on the border can round to just outside 0..1, which would otherwise reach
      // past the uv rectangle.
      const float cu = std::clamp(u, 0.0f, 1.0f), cv = std::clamp(v, 0.0f, 1.0f);
      // Advanced ahead of the continue statements, so skipped pixels still move u and v along.
      // Both steps are 0 for a perspective quad, which recomputes them above.
      u += du;
      v += dv;
      if (zrow && !(z < zrow[x])) continue;
      if (radial && !RadialShows(q.radial, fill, cu, cv)) continue;
      if (!texels) {
        if (zrow && depth == DepthMode::TestWrite) zrow[x] = z;
        flat.Over(row[x]);
        continue;
      }
      // With repeat 3, cu = 0.5 gives 1.5 and so 0.5, the middle of the second tile.
      const float su = repeats ? Fraction(cu * q.repeat.x) : cu;
      const float sv = repeats ? Fraction(cv * q.repeat.y) : cv;
      const float tu = uvX + su * uvW, tv = uvY + sv * uvH;
      // A cast rounds towards zero, so negatives need floor: -0.25 must become texel -1, not 0.
      int col = tu >= 0.0f ? static_cast<int>(tu) : static_cast<int>(std::floor(tu));
      int trow = tv >= 0.0f ? static_cast<int>(tv) : static_cast<int>(std::floor(tv));
      // As unsigned, a negative index turns huge, so one comparison catches both ends and Wrap's
      // slower remainder runs only when needed.
      if (static_cast<unsigned>(col) >= static_cast<unsigned>(tw)) col = Wrap(col, tw, wrap);
      if (static_cast<unsigned>(trow) >= static_cast<unsigned>(th)) trow = Wrap(trow, th, wrap);
      const std::uint8_t* t =
          texels + (static_cast<std::size_t>(trow) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(col)) * 4u;
      const std::uint32_t ca = Div255(tint.a * t[3]);
      // Leaves before the depth is written, so the transparent parts of a picture don't hide what
      // is drawn behind them later.
      if (ca == 0) continue;
      if (zrow && depth == DepthMode::TestWrite) zrow[x] = z;
      const std::uint32_t cr = Div255(tint.r * t[0]), cg = Div255(tint.g * t[1]), cb = Div255(tint.b * t[2]);
      if (ca >= 255) {
        row[x] = 0xFF000000u | cr << 16 | cg << 8 | cb;
      } else {
        Blend(row[x], cr, cg, cb, ca);
      }
    }
  });
}

void DrawMask(Framebuffer& fb, int x, int y, int w, int h, const std::uint8_t* alpha, int pitch, const Color& color,
              const PixelRect& clip) {
  const Rgba c = BytesOf(color);
  if (c.a == 0 || !alpha) return;
  // Cutting to the mask's own rectangle keeps reads inside it as well: at y = -3 the first row
  // drawn is 0, which takes mask row 3.
  const PixelRect area = clip.Intersect(fb.Bounds()).Intersect({x, y, x + w, y + h});
  for (int r = area.y0; r < area.y1; ++r) {
    std::uint32_t* row = fb.Row(r);
    const std::uint8_t* src = alpha + static_cast<std::ptrdiff_t>(r - y) * pitch;
    for (int col = area.x0; col < area.x1; ++col) {
      const std::uint32_t a = src[col - x];
      if (a == 0) continue;
      // Coverage and colour alpha multiply: 128 of each gives Div255(16384) = 64. An opaque colour
      // uses the coverage as it is.
      Blend(row[col], c.r, c.g, c.b, c.a >= 255 ? a : Div255(a * c.a));
    }
  }
}

}  // namespace engine::desktop
