// Layout: horizontal, vertical and grid groups, preferred sizes by priority, content fitting,
// and when layouts apply (frame steps 6 and 12, Rebuild).
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

// A child's box measured from its parent's top-left corner, y down.
struct Placed {
  // All four values are in the parent's own units. Layout runs top to bottom, so `top` grows
  // downwards although the rectangles themselves have y up.
  float left, top, width, height;
};

// Goes through world space and back: the child's corner 1, taken as its top-left, is brought into
// the parent's local space and then measured from the parent's left and top edges. The size is the
// child's own, so a child with a local scale other than 1 would report a size that does not match
// its corners.
Placed PlacedIn(const ui::RectTransform& child, const ui::RectTransform& parent) {
  const engine::Rect p = parent.GetRect();
  const Vector3 topLeft = parent.InverseTransformPoint(child.WorldCorners()[1]);
  const Vector2 size = child.Size();
  return {topLeft.x - p.XMin(), p.YMax() - topLeft.y, size.x, size.y};
}

// The tolerance absorbs float rounding from the trip through world space. `what` names the child,
// since one test checks several.
void ExpectPlaced(const Placed& actual, const Placed& expected, const std::string& what) {
  EXPECT_NEAR(actual.left, expected.left, 1e-3f) << what;
  EXPECT_NEAR(actual.top, expected.top, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Reuses an element already on the object, so a second call overwrites its sizes. A preferred size
// of -1 states no preference, leaving the minimum to stand. The element is returned so that a
// caller can set further flags such as ignoreLayout.
ui::LayoutElement& Sized(ui::RectTransform& r, float minW, float prefW, float minH, float prefH) {
  auto& e = r.GetSceneObject().GetOrAddComponent<ui::LayoutElement>();
  e.SetMinWidth(minW);
  e.SetPreferredWidth(prefW);
  e.SetMinHeight(minH);
  e.SetPreferredHeight(prefH);
  return e;
}

struct RowCase {
  const char* name;
  float width;
  // Runs after the common settings of the test body, so a case states only what it changes.
  std::function<void(ui::HorizontalLayoutGroup&)> configure;
  // Child A first, then child B; the body indexes both, so each case needs two entries.
  std::vector<Placed> expected;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in its output instead
// of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class HorizontalLayoutTest : public ::testing::TestWithParam<RowCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so the engine exists before the body creates
  // objects and no case sees those of another.
  engine::test::TestEngine engine;
};

TEST_P(HorizontalLayoutTest, ChildrenShareTheRow) {
  const RowCase& c = GetParam();
  ui::RectTransform& row = MakeRect("Row");
  row.SetSizeDelta({c.width, 100});
  auto& group = row.GetSceneObject().AddComponent<ui::HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. With the spacing of 10, a row 500 wide leaves 500 - 20
  // - 10 = 470 for the two children, and a height of 100 leaves 90.
  group.padding = {10, 10, 5, 5};
  group.spacing = 10;
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  c.configure(group);
  ui::RectTransform& a = MakeRect("A", &row);
  ui::RectTransform& b = MakeRect("B", &row);
  // These sizes show up in the result only where a case turns off the group's control of width and
  // height; otherwise the elements below decide.
  a.SetSizeDelta({40, 40});
  b.SetSizeDelta({40, 40});
  // With padding and spacing, the row's minimum is 20 + 20 + 30 = 70 and its preferred width 100 +
  // 50 + 30 = 180. The case widths are chosen around these two figures.
  Sized(a, 20, 100, 10, 30);
  Sized(b, 20, 50, 10, 30);

  ui::Layout::Rebuild(row);
  ExpectPlaced(PlacedIn(a, row), c.expected[0], "A");
  ExpectPlaced(PlacedIn(b, row), c.expected[1], "B");
}

// Expanding splits the surplus evenly, not in proportion: 470 - 150 = 320 gives each child 160
// more, so 260 and 210. At width 40 the children keep their minimum of 20 and run past the row's
// edge, B starting at 10 + 20 + 10 = 40. For the lower right, the content is 160 wide and ends at
// 490, so it starts at 330, and its top is 95 - 30 = 65.
INSTANTIATE_TEST_SUITE_P(
    Rows, HorizontalLayoutTest,
    ::testing::Values(RowCase{"PreferredSizes", 500, [](auto&) {}, {{10, 5, 100, 30}, {120, 5, 50, 30}}},
                      RowCase{"ExpandShareTheSurplus",
                              500,
                              [](auto& g) { g.childForceExpandWidth = true; },
                              {{10, 5, 260, 30}, {280, 5, 210, 30}}},
                      RowCase{"ExpandHeightFillsTheRow",
                              500,
                              [](auto& g) { g.childForceExpandHeight = true; },
                              {{10, 5, 100, 90}, {120, 5, 50, 90}}},
                      // Room 120 of minimum 70 and preferred 180: each child 5/11 of the way from minimum.
                      RowCase{"TooNarrowShrinksTowardsMinimum",
                              120,
                              [](auto&) {},
                              {{10, 5, 20 + 80 * 5.f / 11, 30}, {20 + 20 + 80 * 5.f / 11, 5, 20 + 30 * 5.f / 11, 30}}},
                      RowCase{"NarrowerThanMinimumKeepsMinimum", 40, [](auto&) {}, {{10, 5, 20, 30}, {40, 5, 20, 30}}},
                      RowCase{"UncontrolledCentred",
                              500,
                              [](auto& g) {
                                // Without control the children keep 40 x 40, and only their
                                // positions are set. The content is 40 + 10 + 40 = 90 wide in a
                                // padded 480, so it starts at 10 + (480 - 90) / 2 = 205, and its
                                // top is 5 + (90 - 40) / 2 = 30.
                                g.childControlWidth = false;
                                g.childControlHeight = false;
                                g.childAlignment = ui::TextAnchor::MiddleCenter;
                              },
                              {{205, 30, 40, 40}, {255, 30, 40, 40}}},
                      RowCase{"LowerRightAlignment",
                              500,
                              [](auto& g) { g.childAlignment = ui::TextAnchor::LowerRight; },
                              {{330, 65, 100, 30}, {440, 65, 50, 30}}}),
    [](const auto& p) { return std::string(p.param.name); });

class LayoutTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
};

// Only First and Last take a slot, so there is one gap between them: Last starts at 20 + 50 + 5 =
// 75. Had Hidden or Floating left even an empty slot, a second spacing would push it further down.
TEST_F(LayoutTest, VerticalGroupStacksAndSkipsIgnoredAndInactiveChildren) {
  ui::RectTransform& column = MakeRect("Column");
  column.SetSizeDelta({300, 600});
  auto& group = column.GetSceneObject().AddComponent<ui::VerticalLayoutGroup>();
  group.padding = {0, 0, 20, 0};
  group.spacing = 5;
  // Only height expansion is turned off. Width expansion stays at its default, which is why both
  // children come out 300 wide without asking for any width.
  group.childForceExpandHeight = false;
  ui::RectTransform& first = MakeRect("First", &column);
  ui::RectTransform& hidden = MakeRect("Hidden", &column);
  ui::RectTransform& floating = MakeRect("Floating", &column);
  ui::RectTransform& last = MakeRect("Last", &column);
  Sized(first, 0, -1, 0, 50);
  Sized(hidden, 0, -1, 0, 50);
  Sized(last, 0, -1, 0, 70);
  hidden.GetSceneObject().SetActive(false);
  // The 999 is far larger than the other heights, so counting this child by mistake would show at
  // once in both the positions and the preferred height.
  Sized(floating, 0, -1, 0, 999).ignoreLayout = true;
  floating.SetSizeDelta({10, 10});

  ui::Layout::Rebuild(column);
  ExpectPlaced(PlacedIn(first, column), {0, 20, 300, 50}, "first");
  ExpectPlaced(PlacedIn(last, column), {0, 75, 300, 70}, "last");
  ExpectVec(floating.Size(), {10, 10});
  // The answer comes from the content, 145, and not from the column's actual height of 600. The
  // width below is 0 because no counted child asks for more than its minimum of 0.
  EXPECT_NEAR(ui::Layout::PreferredHeight(column), 20 + 50 + 5 + 70, 1e-4f);
  EXPECT_NEAR(ui::Layout::PreferredWidth(column), 0, 1e-4f);
}

// Sizes must travel up before positions travel down: the row's height of 120 + 10 + 10 = 140 is
// known only from Tall, and Below can be placed only after it.
TEST_F(LayoutTest, NestedGroupsReportTheirContentSizes) {
  ui::RectTransform& column = MakeRect("Column");
  column.SetSizeDelta({400, 1000});
  auto& outer = column.GetSceneObject().AddComponent<ui::VerticalLayoutGroup>();
  outer.childForceExpandHeight = false;
  ui::RectTransform& row = MakeRect("Row", &column);
  auto& inner = row.GetSceneObject().AddComponent<ui::HorizontalLayoutGroup>();
  inner.padding = {0, 0, 10, 10};
  // Keeps Tall at its preferred 80 although the column stretches the row to 400.
  inner.childForceExpandWidth = false;
  inner.childForceExpandHeight = false;  // else the row asks for the column's spare height
  ui::RectTransform& tall = MakeRect("Tall", &row);
  Sized(tall, 0, 80, 0, 120);
  ui::RectTransform& below = MakeRect("Below", &column);
  Sized(below, 0, -1, 0, 30);

  // Only the column is named, yet Tall is checked inside the row as well: one rebuild covers the
  // nested group too.
  ui::Layout::Rebuild(column);
  ExpectPlaced(PlacedIn(row, column), {0, 0, 400, 140}, "row");
  ExpectPlaced(PlacedIn(tall, row), {0, 10, 80, 120}, "tall");
  ExpectPlaced(PlacedIn(below, column), {0, 140, 400, 30}, "below");
}

struct GridCase {
  const char* name;
  std::function<void(ui::GridLayoutGroup&)> configure;
  // At least 2, since the body indexes the second item directly.
  int items;
  std::vector<Placed> expected;  // first, second and last item
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridLayoutTest : public ::testing::TestWithParam<GridCase> {
 protected:
  engine::test::TestEngine engine;
};

// Rows are the default filling direction; a case may change the start corner, the axis or the
// alignment. Checking the second item shows the direction of filling, and the last one shows where
// the line wraps.
TEST_P(GridLayoutTest, CellsFillRowsFromTheStartCorner) {
  const GridCase& c = GetParam();
  ui::RectTransform& grid = MakeRect("Grid");
  grid.SetSizeDelta({1000, 800});
  auto& group = grid.GetSceneObject().AddComponent<ui::GridLayoutGroup>();
  c.configure(group);
  std::vector<ui::RectTransform*> items;
  for (int i = 0; i < c.items; ++i) items.push_back(&MakeRect("Item" + std::to_string(i), &grid));
  ui::Layout::Rebuild(grid);
  ExpectPlaced(PlacedIn(*items[0], grid), c.expected[0], "first");
  ExpectPlaced(PlacedIn(*items[1], grid), c.expected[1], "second");
  ExpectPlaced(PlacedIn(*items.back(), grid), c.expected[2], "last");
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTest,
                         ::testing::Values(
                             // The lineup editor's card strip: four columns fit in 1000.
                             GridCase{"CampCards",
                                      [](auto& g) {
                                        // After the padding 960 is left, and (960 + 35) / (170 +
                                        // 35) is about 4.9, so 4 columns. The second card starts
                                        // at 40 + 205 = 245; the sixth is in the second row and
                                        // second column, at top 174 + 30 = 204.
                                        g.padding.left = 40;
                                        g.cellSize = {170, 174};
                                        g.spacing = {35, 30};
                                      },
                                      6,
                                      {{40, 0, 170, 174}, {245, 0, 170, 174}, {245, 204, 170, 174}}},
                             GridCase{"CodexEntries",
                                      [](auto& g) {
                                        // (980 + 10) / (200 + 10) is about 4.7, so again 4
                                        // columns. The fifth entry wraps to the start of the
                                        // second row, at top 260 + 30 = 290.
                                        g.padding.left = 20;
                                        g.cellSize = {200, 260};
                                        g.spacing = {10, 30};
                                      },
                                      5,
                                      {{20, 0, 200, 260}, {230, 0, 200, 260}, {20, 290, 200, 260}}},
                             GridCase{"FixedColumnsFromUpperRight",
                                      [](auto& g) {
                                        // The start corner mirrors the order inside the block of
                                        // cells but does not move the block: three columns still
                                        // occupy 0 to 300 at the left. The first item is therefore
                                        // at 200, the second at 100, and the fourth wraps back to
                                        // 200.
                                        g.cellSize = {100, 100};
                                        g.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
                                        g.constraintCount = 3;
                                        g.startCorner = ui::GridLayoutGroup::Corner::UpperRight;
                                      },
                                      4,
                                      {{200, 0, 100, 100}, {100, 0, 100, 100}, {200, 100, 100, 100}}},
                             GridCase{"VerticalStartAxisCentred",
                                      [](auto& g) {
                                        // Items run down a column first, so the third opens a
                                        // second column. The 200 x 200 block is centred in 1000 x
                                        // 800, starting at (1000 - 200) / 2 = 400 and (800 - 200)
                                        // / 2 = 300.
                                        g.cellSize = {100, 100};
                                        g.constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
                                        g.constraintCount = 2;
                                        g.startAxis = ui::GridLayoutGroup::Axis::Vertical;
                                        g.childAlignment = ui::TextAnchor::MiddleCenter;
                                      },
                                      3,
                                      {{400, 300, 100, 100}, {400, 400, 100, 100}, {500, 300, 100, 100}}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LayoutTest, ContentFitterGrowsAGridWithItsRows) {
  ui::RectTransform& content = MakeRect("Content");
  // The height of 10 is far too small on purpose, so the fitter has to change it. The width must
  // stay 1000, because it decides the column count and through that the number of rows.
  content.SetSizeDelta({1000, 10});
  auto& grid = content.GetSceneObject().AddComponent<ui::GridLayoutGroup>();
  grid.padding = {40, 0, 10, 10};
  grid.cellSize = {170, 174};
  grid.spacing = {35, 30};
  auto& fitter = content.GetSceneObject().AddComponent<ui::ContentSizeFitter>();
  fitter.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 6; ++i) MakeRect("Card" + std::to_string(i), &content);
  ui::Layout::Rebuild(content);
  ExpectVec(content.Size(), {1000, 10 + 174 + 30 + 174 + 10});
  // Nine cards in four columns need a third row, so the second rebuild must grow the content from
  // 398 to 602.
  for (int i = 0; i < 3; ++i) MakeRect("More" + std::to_string(i), &content);
  ui::Layout::Rebuild(content);
  EXPECT_NEAR(content.Size().y, 20 + 3 * 174 + 2 * 30, 1e-3f);
}

struct PriorityCase {
  const char* name;
  // Runs after the label has its Text, so whatever it adds competes with the text's own width of
  // 100.
  std::function<void(SceneObject&)> setup;
  float preferredWidth;
};
void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class PreferredWidthTest : public ::testing::TestWithParam<PriorityCase> {
 protected:
  engine::test::TestEngine engine;
};

// A layout element of its own priority and preferred width.
class Element : public engine::Behaviour, public ui::ILayoutElement {
 public:
  // A minimum or preferred width of -1 means no opinion, which lets a case leave either one out.
  Element(int priority, float preferred, float min = -1) : priority_(priority), preferred_(preferred), min_(min) {}
  float MinWidth() const override { return min_; }
  float PreferredWidth() const override { return preferred_; }
  int LayoutPriority() const override { return priority_; }

 private:
  int priority_;
  float preferred_;
  float min_;
};

TEST_P(PreferredWidthTest, HighestPriorityWithAnOpinionWins) {
  ui::RectTransform& r = MakeRect("Label");
  auto& label = r.GetSceneObject().AddComponent<ui::Text>();
  label.fontSize = 20;
  label.text = "0123456789";  // 10 code points x 10 = 100
  GetParam().setup(r.GetSceneObject());
  // Asks without a rebuild: the query gathers the components' answers by itself.
  EXPECT_NEAR(ui::Layout::PreferredWidth(r), GetParam().preferredWidth, 1e-4f);
}

// MinimumRaisesPreferred has no preferred width of its own, so the text's 100 is found first and
// then raised to the element's minimum of 250.
INSTANTIATE_TEST_SUITE_P(
    Priorities, PreferredWidthTest,
    ::testing::Values(
        PriorityCase{"TextAlone", [](SceneObject&) {}, 100},
        PriorityCase{"ElementOverrides",
                     [](SceneObject& o) { o.AddComponent<ui::LayoutElement>().SetPreferredWidth(300); }, 300},
        PriorityCase{"ElementWithoutOpinionDefers", [](SceneObject& o) { o.AddComponent<ui::LayoutElement>(); }, 100},
        PriorityCase{"NegativePriorityIsNotConsulted", [](SceneObject& o) { o.AddComponent<Element>(-1, 500); }, 100},
        PriorityCase{"EqualPrioritiesTakeTheLargest",
                     [](SceneObject& o) {
                       // Sizes are compared only within one priority: here both have 2, so 70
                       // beats 40. In the next case priority 3 settles it at 40 before the 700 of
                       // priority 2 counts.
                       o.AddComponent<Element>(2, 40);
                       o.AddComponent<Element>(2, 70);
                     },
                     70},
        PriorityCase{"LowerPriorityLosesEvenWhenLarger",
                     [](SceneObject& o) {
                       o.AddComponent<Element>(3, 40);
                       o.AddComponent<Element>(2, 700);
                     },
                     40},
        PriorityCase{"DisabledElementIgnored", [](SceneObject& o) { o.AddComponent<Element>(5, 40).SetEnabled(false); },
                     100},
        PriorityCase{"MinimumRaisesPreferred", [](SceneObject& o) { o.AddComponent<Element>(1, -1, 250); }, 250}),
    [](const auto& p) { return std::string(p.param.name); });

// Adds a child to a row in its Update.
class RowFiller : public engine::Behaviour {
 public:
  explicit RowFiller(ui::RectTransform* row) : row_(row) {}
  // Null until the first Update, and the guard there keeps later frames from adding more children.
  ui::RectTransform* added = nullptr;

 protected:
  void Update() override {
    if (added) return;
    added = &MakeRect("Added", row_);
    Sized(*added, 0, 60, 0, 20);
  }

 private:
  // Not owned; the row must still exist when Update first runs.
  ui::RectTransform* row_;
};

// Three stages: a query leaves sizes alone, a frame applies the group, and a disabled group no
// longer touches its children.
TEST_F(LayoutTest, GroupsApplyInTheFrameLayoutPassesAndReadsChangeNothing) {
  ui::RectTransform& row = MakeRect("Row");
  row.SetSizeDelta({500, 100});
  auto& group = row.GetSceneObject().AddComponent<ui::HorizontalLayoutGroup>();
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  ui::RectTransform& first = MakeRect("First", &row);
  Sized(first, 0, 80, 0, 20);
  // A size no layout here would produce, so any write by the query below is noticed.
  first.SetSizeDelta({1, 1});
  // Queries read; they do not lay out.
  EXPECT_NEAR(ui::Layout::PreferredWidth(row), 80, 1e-4f);
  ExpectVec(first.Size(), {1, 1});

  auto& filler = SceneObject::Create("Filler")->AddComponent<RowFiller>(&row);
  engine.Step();  // the child made in Update is placed by the render-step pass of the same frame
  ASSERT_NE(filler.added, nullptr);
  ExpectPlaced(PlacedIn(first, row), {0, 0, 80, 20}, "first");
  // Added starts where First ends, at 80, since spacing and padding keep their defaults.
  ExpectPlaced(PlacedIn(*filler.added, row), {80, 0, 60, 20}, "added");

  group.SetEnabled(false);
  // Differs from the 80 x 20 that the group would give, so an unchanged 5 x 5 shows that the frame
  // did not lay out the row.
  first.SetSizeDelta({5, 5});
  engine.Step();
  ExpectVec(first.Size(), {5, 5});
}

}  // namespace
}  // namespace enginetest
