/*
 * Checks the renderer by drawing small view trees, whole windows and moments of animations into
 * canvases at scale 2, then reading pixels back. Helpers turn points into pixels: at samples one
 * pixel, inkCount and inkSpan measure whatever differs from a known paper colour, and paper gives
 * the white root most cases draw on. Each test builds its views and renders them with renderView,
 * or with renderWindow on the harness window. It then compares colours or ink with values worked
 * out from frames, alphas and durations. The timed tests move the harness clock with advance so
 * that each render shows a chosen moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/PinGrid.h"
#include "platform/sdk/PointAnnotation.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "widgets/JPullDownMenu.h"

namespace {

using render::Canvas;
using render::Pixel;
using render::Renderer;

// Pixels per point: a 200 x 100-point tree renders to 400 x 200 pixels, and every point coordinate
// below is multiplied by this.
constexpr double kScale = 2;
const Pixel kWhite{255, 255, 255, 255};

// Pixels of `canvas` inside `rect` (points) that differ from `paper`; with `outside`, those
// outside it instead.
int inkCount(const Canvas& canvas, const ui::Rect& rect, Pixel paper, bool outside = false) {
  int count = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Each pixel is judged by its centre in points, so pixel 40 counts at 20.25; `in != outside`
      // keeps the pixels inside the rect, or those outside it when outside is true.
      const bool in = rect.contains({(x + 0.5) / kScale, (y + 0.5) / kScale});
      if (in != outside && !(canvas.pixel(x, y) == paper)) ++count;
    }
  }
  return count;
}

// The left and right ends of the ink on the whole canvas, in points.
std::pair<double, double> inkSpan(const Canvas& canvas, Pixel paper) {
  // -1 marks no ink yet, so a canvas of paper alone gives (-0.5, 0); the right end adds one pixel
  // so the span covers the last inked pixel whole.
  int left = -1, right = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y) == paper) continue;
      if (left < 0 || x < left) left = x;
      right = std::max(right, x);
    }
  }
  return {left / kScale, (right + 1) / kScale};
}

Pixel at(const Canvas& canvas, double x, double y) {
  // Truncation picks the pixel holding the point: (20.5, 10.5) reads pixel (41, 21).
  return canvas.pixel(static_cast<int>(x * kScale), static_cast<int>(y * kScale));
}

std::shared_ptr<ui::View> paper(double width = 200, double height = 100) {
  auto root = std::make_shared<ui::View>(ui::Rect{0, 0, width, height});
  root->setBackgroundColor(ui::Color::white());
  return root;
}

class RendererTest : public ::testing::Test {
 protected:
  AppHarness h;  // settings, the run loop and a clean platform
  Renderer renderer{kScale};
};

// Half-alpha red over white keeps red at 255 and halves green and blue to about 127. The three
// points sit just inside the top-left corner, at the middle, and just inside the bottom-right
// corner of the box, which ends at (70, 40). Nothing outside the box may change.
TEST_F(RendererTest, BackgroundFillsExactlyTheFrameAndBlendsByAlpha) {
  struct Case {
    double alpha;
    Pixel inside;
  };
  const Case cases[] = {
      {.alpha = 1, .inside = {255, 0, 0, 255}},
      {.alpha = 0.5, .inside = {255, 127, 127, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    auto root = paper();
    auto box = std::make_shared<ui::View>(ui::Rect{20, 10, 50, 30});
    box->setBackgroundColor(ui::Color::red());
    box->setAlpha(c.alpha);
    root->addSubview(box);
    Canvas canvas = renderer.renderView(*root);
    ASSERT_EQ(canvas.width(), 400);
    ASSERT_EQ(canvas.height(), 200);
    for (ui::Point p : {ui::Point{20.5, 10.5}, ui::Point{45, 25}, ui::Point{69.5, 39.5}}) {
      const Pixel got = at(canvas, p.x, p.y);
      EXPECT_NEAR(got.green, c.inside.green, 1) << ui::toString(p);
      EXPECT_EQ(got.red, c.inside.red) << ui::toString(p);
    }
    EXPECT_EQ(inkCount(canvas, box->frame(), kWhite, /*outside*/ true), 0);
  }
}

TEST_F(RendererTest, LabelTextStaysInsideItsFrameWhereItsAlignmentPutsIt) {
  struct Case {
    ui::TextAlignment alignment;
    double inkCentre;  // where the middle of the ink lands, in points
  };
  // The frame spans x 20 to 180 and three 17-point characters are about 51 points wide. Left
  // alignment centres the ink near 20 + 25.5, centre alignment at 100, and right alignment near
  // 180 - 25.5.
  const ui::Rect frame{20, 30, 160, 40};
  const Case cases[] = {
      {.alignment = ui::TextAlignment::Left, .inkCentre = 45},
      {.alignment = ui::TextAlignment::Center, .inkCentre = 100},
      {.alignment = ui::TextAlignment::Right, .inkCentre = 155},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::toString(c.alignment));
    auto root = paper(200, 100);
    auto label = std::make_shared<ui::Label>(frame);
    label->setText("充电桩");
    label->setFont(ui::Font::systemFont(17));
    label->setTextAlignment(c.alignment);
    root->addSubview(label);
    Canvas canvas = renderer.renderView(*root);
    EXPECT_GT(inkCount(canvas, frame, kWhite), 200);
    EXPECT_EQ(inkCount(canvas, frame, kWhite, /*outside*/ true), 0);
    auto [left, right] = inkSpan(canvas, kWhite);
    EXPECT_NEAR((left + right) / 2, c.inkCentre, 6);
    EXPECT_NEAR(right - left, 3 * 17, 6);  // three square characters
  }
}

TEST_F(RendererTest, ChineseTextHasAGlyphForEveryCharacter) {
  auto& texts = render::TextLayout::shared();
  for (const char* text : {"沐橙币：200.00元", "将二维码对准方框，即可自动扫描", "登   录",
                           "充电桩 VELM_AC00001 服务费(元/度)"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(texts.unknownGlyphCount(text, ui::Font::systemFont(15)), 0);
    EXPECT_EQ(texts.unknownGlyphCount(text, ui::Font::boldSystemFont(17)), 0);
  }
  // A character no font has is counted, so the zeros above mean something.
  EXPECT_EQ(texts.unknownGlyphCount("\U0010FFFD", ui::Font::systemFont(15)), 1);
}

TEST_F(RendererTest, SecureFieldShowsADotACharacterBigEnoughToCount) {
  struct Case {
    ui::TextAlignment alignment;
    double inkCentre;  // points
  };
  const ui::Rect frame{20, 30, 160, 40};
  // At 0.7 of 17 points per character the three dots advance 35.7 points. Left alignment therefore
  // centres them near 20 + 17.85, and the ink is 35.7 - 4.76 = 30.94 points wide, narrower than
  // the three advances.
  const double dots = 3 * 17 * 0.7;  // three characters at the field's 17 points
  const Case cases[] = {
      {.alignment = ui::TextAlignment::Left, .inkCentre = 20 + dots / 2},
      {.alignment = ui::TextAlignment::Center, .inkCentre = 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::toString(c.alignment));
    auto root = paper();
    auto field = std::make_shared<ui::TextField>(frame);
    field->setFont(ui::Font::systemFont(17));
    field->setTextAlignment(c.alignment);
    field->setSecureTextEntry(true);
    field->setText("135");
    root->addSubview(field);
    Canvas canvas = renderer.renderView(*root);
    EXPECT_EQ(inkCount(canvas, frame, kWhite, /*outside*/ true), 0);
    // Three round dots of about seven points: far more ink than the font's bullets leave.
    EXPECT_GT(inkCount(canvas, frame, kWhite), 3 * 120);
    auto [left, right] = inkSpan(canvas, kWhite);
    EXPECT_NEAR((left + right) / 2, c.inkCentre, 2);
    EXPECT_NEAR(right - left, dots - 17 * 0.28, 2);
  }
}

// The card's top-left corner circle of radius 20 is centred at (30, 30), so (11, 11), some 27
// points away, lies outside the rounding. It is white when the card clips its blue subview and
// blue when it does not, while (60, 40) is inside either way.
TEST_F(RendererTest, RoundedCornersClipTheSubviewsOnlyWhenTheViewClips) {
  for (bool clips : {true, false}) {
    SCOPED_TRACE(clips);
    auto root = paper();
    auto card = std::make_shared<ui::View>(ui::Rect{10, 10, 100, 60});
    card->setBackgroundColor(ui::Color::green());
    card->layer().setCornerRadius(20);
    card->setClipsToBounds(clips);
    auto fill = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 60});
    fill->setBackgroundColor(ui::Color::blue());
    card->addSubview(fill);
    root->addSubview(card);
    Canvas canvas = renderer.renderView(*root);
    EXPECT_EQ(at(canvas, 11, 11), clips ? kWhite : (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(canvas, 60, 40), (Pixel{0, 0, 255, 255}));
  }
  // A rounded background without subviews is rounded either way.
  auto root = paper();
  auto chip = std::make_shared<ui::View>(ui::Rect{10, 10, 100, 60});
  chip->setBackgroundColor(ui::Color::green());
  chip->layer().setCornerRadius(20);
  root->addSubview(chip);
  Canvas canvas = renderer.renderView(*root);
  EXPECT_EQ(at(canvas, 11, 11), kWhite);
  // (60, 11) lies on the straight top edge between the two corner arcs, so the green background
  // shows there.
  EXPECT_EQ(at(canvas, 60, 11), (Pixel{0, 255, 0, 255}));
}

TEST_F(RendererTest, HiddenOrTransparentViewsAndTheirSubtreesLeaveNoPixels) {
  struct Case {
    const char* what;
    bool hideParent;
    bool hideChild;
    double parentAlpha;
  };
  const Case cases[] = {
      {.what = "hidden view", .hideParent = false, .hideChild = true, .parentAlpha = 1},
      {.what = "inside a hidden parent", .hideParent = true, .hideChild = false, .parentAlpha = 1},
      {.what = "inside a transparent parent",
       .hideParent = false,
       .hideChild = false,
       .parentAlpha = 0},
  };
  // Every case must leave the white root untouched: a hidden view, a hidden parent or a parent at
  // alpha 0 each suppress both the red background and the text of the child.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = paper();
    auto parent = std::make_shared<ui::View>(ui::Rect{10, 10, 150, 80});
    parent->setHidden(c.hideParent);
    parent->setAlpha(c.parentAlpha);
    auto child = std::make_shared<ui::Label>(ui::Rect{5, 5, 100, 40});
    child->setText("隐藏");
    child->setBackgroundColor(ui::Color::red());
    child->setHidden(c.hideChild);
    parent->addSubview(child);
    root->addSubview(parent);
    Canvas canvas = renderer.renderView(*root);
    EXPECT_EQ(inkCount(canvas, root->bounds(), kWhite), 0);
  }
}

TEST_F(RendererTest, ScrollOffsetMovesTheContentAndTheFrameClipsIt) {
  auto root = paper(200, 200);
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 50, 200, 100});
  scroll->setClipsToBounds(true);
  scroll->setContentSize({200, 400});
  auto row = std::make_shared<ui::View>(ui::Rect{0, 100, 200, 30});
  row->setBackgroundColor(ui::Color::red());
  scroll->addSubview(row);
  root->addSubview(scroll);
  scroll->setContentOffset({0, 80});
  Canvas canvas = renderer.renderView(*root);
  // Content y 100 shows at 50 + 100 - 80 = 70 in the window.
  EXPECT_EQ(at(canvas, 100, 75).red, 255);
  EXPECT_EQ(at(canvas, 100, 75).green, 0);
  // 65 is above the row's top at 70 but still inside the scroll view, so the white root shows
  // through.
  EXPECT_EQ(at(canvas, 100, 65), kWhite);
  scroll->setContentOffset({0, 120});
  canvas = renderer.renderView(*root);
  // Pulled above the scroll view's top: only the part below 50 shows.
  EXPECT_EQ(at(canvas, 100, 45), kWhite);
  // At offset 120 the row spans 30 to 60 in the window, and the clip at 50 keeps only its lower 10
  // points.
  EXPECT_EQ(at(canvas, 100, 55).green, 0);
}

// The scan screen's way: a dark fill with a clear square lets the camera under it show through.
class ShadeWithWindow : public ui::View {
 public:
  using ui::View::View;
  // Fills the whole view at half alpha, clears a square out of that fill, then strokes a 2-point
  // line around the square; the test reads all three parts.
  void drawRect(ui::GraphicsContext& context, const ui::Rect&) override {
    context.setFillColor(ui::Color::white(0, 0.5));
    context.fillRect(bounds());
    context.clearRect({50, 25, 100, 50});
    context.setStrokeColor(ui::Color::green());
    context.setLineWidth(2);
    context.strokeRect({50, 25, 100, 50});
  }
};

// The blue view lies beneath the shade. (100, 50) is the middle of the cleared square, so it shows
// pure blue. A half-alpha fill leaves blue at about 255 x 0.5. (50, 50) lies on the square's left
// edge, where the stroke is.
TEST_F(RendererTest, DrawRectRecordingIsReplayedAndClearedAreasShowWhatIsBeneath) {
  auto root = paper(200, 100);
  auto camera = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 100});
  camera->setBackgroundColor(ui::Color::blue());
  root->addSubview(camera);
  root->addSubview(std::make_shared<ShadeWithWindow>(ui::Rect{0, 0, 200, 100}));
  Canvas canvas = renderer.renderView(*root);
  EXPECT_EQ(at(canvas, 100, 50), (Pixel{0, 0, 255, 255}));  // through the window
  EXPECT_NEAR(at(canvas, 10, 10).blue, 127, 1);             // under the shade
  EXPECT_EQ(at(canvas, 50, 50).green, 255);                 // the frame's stroke
}

// The window is 375 x 667 points, or 750 x 1334 pixels. Once the modal duration has passed, the
// top-left corner must be a grey (red equal to blue) below 180. The box is read 120 points left of
// the centre (187.5, 333.5), where it must be nearly white.
TEST_F(RendererTest, AlertDimsTheScreenAndShowsItsTextsInABox) {
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  screen->view()->setBackgroundColor(ui::Color::white());
  const Canvas before = renderer.renderWindow(*h.window());
  EXPECT_EQ(at(before, 10, 10), kWhite);

  auto alert = std::make_shared<ui::AlertView>("提示", "是否停止充电",
                                               std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                               std::vector<std::string>{"确认"});
  alert->show();
  h.advance(ui::Presentation::kModalDuration);
  const Canvas canvas = renderer.renderWindow(*h.window());
  ASSERT_EQ(canvas.width(), 750);
  ASSERT_EQ(canvas.height(), 1334);
  const Pixel dimmed = at(canvas, 10, 10);
  EXPECT_LT(dimmed.red, 180);
  EXPECT_EQ(dimmed.red, dimmed.blue);
  // The box in the middle is light and carries the title, the message and the buttons.
  const Pixel box = at(canvas, 187.5 - 120, 333.5);
  EXPECT_GT(box.red, 240);
  const ui::Rect middle{187.5 - 135, 333.5 - 60, 270, 120};
  // More than 500 pixels in the 270 x 120-point middle must differ from the box colour, and the
  // title, message and buttons supply that ink.
  EXPECT_GT(inkCount(canvas, middle, box), 500);
}

// A pin too close to another for a view of its own is still marked where it stands; a pin with a
// view covers its own mark.
TEST_F(RendererTest, MapMarksThePinsWithoutAViewAsDots) {
  // At zoom 14 the two pins, 0.0005 degrees apart in each direction, are close enough that only
  // one gets a live view; the factory maps key 1 to the hidden pin and key 0 to the shown one.
  auto map = std::make_shared<sdk::MapView>(ui::Rect{0, 0, 200, 200});
  map->setZoomLevel(14);
  map->setCenterCoordinate({30.5, 114.3});
  // About 6 points apart at this zoom, the second down and to the right of the first.
  const sdk::Coordinate shown{30.5, 114.3}, hidden{30.4995, 114.3005};
  map->setPinGrid(
      std::make_shared<sdk::PinGrid>(std::vector<sdk::PinGrid::Pin>{
          {sdk::mapPointForCoordinate(shown), 0}, {sdk::mapPointForCoordinate(hidden), 1}}),
      [&](std::uint32_t key) {
        return std::make_shared<sdk::PointAnnotation>(key ? hidden : shown, "");
      });
  map->layoutAnnotationViewsIfNeeded();
  ASSERT_EQ(map->liveAnnotationViewCount(), 1u);
  const Canvas withDots = renderer.renderView(*map);
  // Removing the grid renders the same map with no pins, so the pixel just up and left of the
  // hidden pin's point differs only because of its dot.
  map->setPinGrid(nullptr, {});
  map->layoutAnnotationViewsIfNeeded();
  const Canvas ground = renderer.renderView(*map);
  const ui::Point p = map->convertCoordinateToPoint(hidden);
  EXPECT_FALSE(at(withDots, p.x - 0.5, p.y - 0.5) == at(ground, p.x - 0.5, p.y - 0.5));
  EXPECT_EQ(at(withDots, 20, 20), at(ground, 20, 20)) << "nothing where no pin stands";
}

// 750 x 1334 is the 375 x 667-point window at scale 2, so pixel (375, 667) is its middle; writing
// into a directory that does not exist must fail with a "cannot write" message.
TEST_F(RendererTest, ScreenshotIsAPngOfTheWindowAtTheScale) {
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  screen->view()->setBackgroundColor(ui::Color::rgb(143, 188, 39));
  const std::string path = h.dataDir() + "/shot.png";
  std::string error;
  ASSERT_TRUE(renderer.writeScreenshot(*h.window(), path, &error)) << error;
  const Canvas read = Canvas::readPng(path, &error);
  ASSERT_FALSE(read.isEmpty()) << error;
  EXPECT_EQ(read.width(), 750);
  EXPECT_EQ(read.height(), 1334);
  EXPECT_EQ(read.pixel(375, 667), (Pixel{143, 188, 39, 255}));
  EXPECT_FALSE(renderer.writeScreenshot(*h.window(), h.dataDir() + "/missing/shot.png", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// ---- pictures in between -----------------------------------------------------------------------

// A screen of one colour.
std::shared_ptr<ui::ViewController> plain(const ui::Color& color) {
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->setBackgroundColor(color);
  return screen;
}

TEST_F(RendererTest, AScreenshotMidAnimationShowsThatMoment) {
  auto screen = plain(ui::Color::white());
  h.host(screen);
  // The station panel's way: from below the screen up to its place, over half a second.
  auto panel = std::make_shared<ui::View>(ui::Rect{0, 667, 375, 250});
  panel->setBackgroundColor(ui::Color::blue());
  screen->view()->addSubview(panel);
  ui::View::animateWithDuration(0.5, 0, ui::AnimationOptionCurveLinear, [&] {
    panel->setFrame({0, 417, 375, 250});
  });
  // Moving linearly over 0.5 s, a quarter second in the panel's top is at 667 - 250 x 0.5 = 542,
  // so 530 is still white and 555 is blue; the model frame already holds the end value 417.
  h.advance(0.25);
  const Canvas canvas = renderer.renderWindow(*h.window());
  // Half way: its top at 542, though the model has it at 417 already.
  EXPECT_EQ(at(canvas, 100, 530), kWhite);
  EXPECT_EQ(at(canvas, 100, 555), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(panel->frame().y, 417);
  h.advance(0.25);
  // At 0.5 s the panel's top has reached 417, so 430 lies inside it.
  EXPECT_EQ(at(renderer.renderWindow(*h.window()), 100, 430), (Pixel{0, 0, 255, 255}));
}

TEST_F(RendererTest, PushAndPopSlideTheScreensAcross) {
  const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  auto first = plain(ui::Color::red());
  auto nav = ui::NavigationController::create(first);
  nav->setNavigationBarHidden(true);
  h.host(nav);
  // A popped screen is gone at once; its last picture slides out.
  Renderer::keepPicturesOfLeavingScreens(kScale);
  struct Case {
    const char* what;
    bool push;
    Pixel left, right;  // half way, a quarter and three quarters across
  };
  const Case cases[] = {
      // The new screen half in from the right; the old one a sixth out to the left, shaded.
      {"push", true, red, blue},
      // The top screen half out to the right over the one beneath.
      {"pop", false, red, blue},
  };
  // The push runs first, so the pop then takes off the blue screen the push added. Both cases read
  // the window half way through: the quarter-across point shows the shaded red screen, the
  // three-quarters point blue, and the seam at 187.5 is checked 2 points to each side.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::weak_ptr<ui::ViewController> popped;
    if (c.push) {
      nav->pushViewController(plain(ui::Color::blue()), true);
    } else {
      popped = nav->topViewController();
      nav->popViewControllerAnimated(true);
      h.runPending();
      // The popped screen is released before its slide is drawn, so what slides out can only be
      // its kept picture.
      ASSERT_TRUE(popped.expired());
    }
    h.advance(ui::NavigationController::kTransitionDuration / 2);
    const Canvas canvas = renderer.renderWindow(*h.window());
    const Pixel left = at(canvas, 375 * 0.25, 300), right = at(canvas, 375 * 0.75, 300);
    EXPECT_GT(left.red, 200);
    EXPECT_LT(left.red, 255) << "shaded";
    EXPECT_EQ(left.blue, 0);
    EXPECT_EQ(right, c.right);
    // The seam half way across.
    EXPECT_EQ(at(canvas, 375 * 0.5 - 2, 300).blue, 0);
    EXPECT_EQ(at(canvas, 375 * 0.5 + 2, 300), blue);
    h.advance(ui::NavigationController::kTransitionDuration / 2);
    const Canvas after = renderer.renderWindow(*h.window());
    // After the full duration one screen fills the width: blue after the push, red after the pop.
    EXPECT_EQ(at(after, 10, 300), c.push ? blue : red);
    EXPECT_EQ(at(after, 365, 300), c.push ? blue : red);
  }
}

TEST_F(RendererTest, AlertsAndSheetsComeAndGoOverAFractionOfASecond) {
  auto screen = plain(ui::Color::white());
  h.host(screen);
  auto alert = std::make_shared<ui::AlertView>("提示", "是否停止充电",
                                               std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                               std::vector<std::string>{"确认"});
  auto sheet = std::make_shared<ui::ActionSheet>("导航", std::weak_ptr<ui::ActionSheetDelegate>(),
                                                 "取消", "", std::vector<std::string>{"苹果地图"});
  struct Case {
    const char* what;
    std::function<void()> show;
    std::function<void()> answer;
  };
  const Case cases[] = {
      {"alert", [&] { alert->show(); }, [&] { alert->pressButtonAtIndex(0); }},
      {"sheet", [&] { sheet->showInView(screen->view()); },
       [&] { sheet->pressButtonAtIndex(sheet->cancelButtonIndex()); }},
  };
  // Two steps add up to the whole modal duration, so each check falls at the half-way point or the
  // end of a show or a hide.
  const double step = ui::Presentation::kModalDuration / 2;
  // How far the screen is dimmed at its top left, and whether the box is in its place.
  auto dim = [&] { return 255 - at(renderer.renderWindow(*h.window()), 10, 10).red; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.show();
    EXPECT_EQ(dim(), 0) << "just put up";
    h.advance(step);
    const int half = dim();
    h.advance(step);
    const int full = dim();
    EXPECT_GT(half, 10);
    EXPECT_LT(half, full);
    // Answering takes the modal off the window at once, yet the dimming still fades over the next
    // two steps.
    c.answer();
    EXPECT_FALSE(h.window()->hasModal());
    h.advance(step);
    EXPECT_GT(dim(), 0) << "on its way out";
    h.advance(step);
    EXPECT_EQ(dim(), 0);
  }
}

TEST_F(RendererTest, FramesMoveOnlyForAnimationsOfViewsTheWindowShows) {
  h.host(plain(ui::Color::white()));
  // A view on the first tab's screen starts a half-second slide; then something takes it off the
  // screen, or nothing does.
  struct Scene {
    // Default member values give each case fresh objects: the line sits in the box, and the box
    // sits in the first tab's screen.
    std::shared_ptr<ui::TabBarController> tabs = std::make_shared<ui::TabBarController>();
    std::shared_ptr<ui::ViewController> screen = plain(ui::Color::white());
    std::shared_ptr<ui::NavigationController> stack = ui::NavigationController::create(screen);
    std::shared_ptr<ui::View> box = std::make_shared<ui::View>(ui::Rect{0, 100, 375, 200});
    std::shared_ptr<ui::View> line = std::make_shared<ui::View>(ui::Rect{87, 20, 200, 2});
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> leave;
    bool moves;
  };
  const Case cases[] = {
      {"left on screen", [](Scene&) {}, true},
      {"another tab selected", [](Scene& s) { s.tabs->setSelectedIndex(1); }, false},
      {"a screen pushed over it",
       [](Scene& s) { s.stack->pushViewController(plain(ui::Color::red()), false); }, false},
      {"hidden", [](Scene& s) { s.line->setHidden(true); }, false},
      {"under a transparent view", [](Scene& s) { s.box->setAlpha(0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.tabs->setViewControllers({scene.stack, plain(ui::Color::blue())});
    scene.screen->view()->addSubview(scene.box);
    scene.box->addSubview(scene.line);
    // Each case installs its own tab bar as the root, and runPending lets it appear before the
    // animation starts.
    h.window()->setRootViewController(scene.tabs);
    h.runPending();
    bool finished = false;
    ui::View::animateWithDuration(
        0.5,
        [&] {
          scene.line->setFrame({87, 180, 200, 2});
        },
        [&](bool f) { finished = f; });
    // The leave step runs right after the animation starts, and 0.1 s later the frame report says
    // whether anything the window shows is moving.
    c.leave(scene);
    h.advance(0.1);
    Canvas canvas;
    Renderer::Frame frame;
    // This form of renderWindow draws into the given canvas and fills frame, whose animating flag
    // the cases compare.
    renderer.renderWindow(*h.window(), canvas, &frame);
    EXPECT_EQ(frame.animating, c.moves);
    // Seen or not, the animation runs its course in the model.
    h.advance(0.4);
    // 0.1 + 0.4 s is the full half second, so the completion has run with true and nothing is left
    // animating.
    EXPECT_TRUE(finished);
    renderer.renderWindow(*h.window(), canvas, &frame);
    EXPECT_FALSE(frame.animating);
  }
}

TEST_F(RendererTest, TheMenuArrowTurnsOverHalfASecond) {
  auto screen = plain(ui::Color::white());
  h.host(screen);
  auto menu = velmorta::JPullDownMenu::create({0, 64, 375, 40}, {"桩类型", "属性", "排序"});
  menu->setMenuDataArray({{"全部"}, {"直流", "交流"}, {"按距离"}});
  screen->view()->addSubview(menu);
  h.runPending();
  // The button tagged 1001 is taken from the menu, and its image view holds the arrow that the
  // test watches.
  auto button = std::dynamic_pointer_cast<ui::Button>(menu->viewWithTag(1001));
  ASSERT_TRUE(button && button->imageView()->image());
  // The arrow, with room for its corners as it turns.
  const ui::Rect arrow = button->convertRectToView(button->imageView()->frame(), nullptr);
  const double room = std::max(arrow.width, arrow.height);
  // A square of the arrow's longer side, centred on the arrow, keeps the corners of the turning
  // arrow inside the compared area.
  const ui::Rect area{arrow.midX() - room / 2, arrow.midY() - room / 2, room, room};
  auto differing = [&](const Canvas& a, const Canvas& b) {
    int count = 0;
    for (int y = int(area.y * kScale); y < int(area.maxY() * kScale); ++y) {
      for (int x = int(area.x * kScale); x < int(area.maxX() * kScale); ++x) {
        count += !(a.pixel(x, y) == b.pixel(x, y));
      }
    }
    return count;
  };

  const Canvas before = renderer.renderWindow(*h.window());
  ASSERT_TRUE(h.tap(button));
  // 0.15 s into the half-second turn the arrow is part way round; after 0.15 + 0.35 = 0.5 s its
  // transform must be a turn of pi.
  h.advance(0.15);
  const Canvas turning = renderer.renderWindow(*h.window());
  h.advance(0.35);
  const Canvas after = renderer.renderWindow(*h.window());
  EXPECT_NEAR(button->imageView()->transform().rotationAngle(), std::numbers::pi, 1e-9);
  EXPECT_GT(differing(before, after), 20) << "turned to point up";
  EXPECT_GT(differing(turning, before), 20) << "on its way";
  EXPECT_GT(differing(turning, after), 20) << "not there yet";
}

}  // namespace
