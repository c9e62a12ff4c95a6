// Images: native sizes from the sprite or texture, fill amount limits, and image sizes in layouts.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

// Reads back sizes and fill values right after setting them on image components; a shared 256 x
// 128 texture supplies the pixels from which native sizes are worked out.
class ImageTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
  engine::Texture atlas{256, 128};
};

TEST_F(ImageTest, SetNativeSizeUsesTheSpritesPixelsAndCollapsesTheAnchors) {
  ui::RectTransform& r = MakeRect("Icon");
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  ui::Image& image = r.GetSceneObject().AddComponent<ui::Image>();
  image.SetNativeSize();  // no sprite: nothing changes
  ExpectVec(r.AnchorMax(), {1, 1});

  engine::Sprite sprite(Ref<engine::Texture>(&atlas), engine::Rect(0, 0, 64, 32));
  image.sprite = Ref<engine::Sprite>(&sprite);
  image.SetNativeSize();
  ExpectVec(r.AnchorMax(), {0, 0});
  ExpectVec(r.Size(), {64, 32});
  EXPECT_FLOAT_EQ(ui::Layout::PreferredWidth(r), 64);
  sprite.pixelsPerUnit = 200;
  image.SetNativeSize();
  // Native size is the pixels times 100 / pixelsPerUnit, so 64 x 32 at 200 comes to 32 x 16.
  ExpectVec(r.Size(), {32, 16});
}

TEST_F(ImageTest, RawImageNativeSizeIsTheTexturePartShown) {
  ui::RectTransform& r = MakeRect("Photo");
  ui::RawImage& raw = r.GetSceneObject().AddComponent<ui::RawImage>();
  raw.texture = Ref<engine::Texture>(&atlas);
  raw.uvRect = {0, 0, 0.5f, 1};
  raw.SetNativeSize();
  // Half the width and the full height are shown: 0.5 * 256 = 128 by 1 * 128 = 128.
  ExpectVec(r.Size(), {128, 128});
  EXPECT_EQ(atlas.Pixels().size(), 256u * 128u * 4u);
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  ui::Image& image = MakeRect("Bar").GetSceneObject().AddComponent<ui::Image>();
  EXPECT_EQ(image.FillAmount(), 1.0f);
  // NaN needs handling of its own: its ordered comparisons are false, so std::clamp would let it
  // through.
  for (auto [in, out] : {std::pair{0.4f, 0.4f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}}) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.FillAmount(), out) << in;
  }
}

}  // namespace
}  // namespace enginetest
