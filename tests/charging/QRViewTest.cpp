#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "charging/QRView.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace velmorta {
namespace {

class QRViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto screen = std::make_shared<ui::ViewController>();
    harness.host(screen);
    overlay = QRView::create(ui::mainScreenBounds());
    overlay->transparentArea = {200, 200};
    overlay->setBackgroundColor(ui::Color::clear());
    screen->view()->addSubview(overlay);
    harness.runPending();
  }

  // The scan line: the overlay's one picture.
  std::shared_ptr<ui::ImageView> scanLine() const {
    auto pictures = harness.findAllOf<ui::ImageView>();
    EXPECT_EQ(pictures.size(), 1u);
    return pictures.empty() ? nullptr : pictures.front();
  }

  AppHarness harness;
  std::shared_ptr<QRView> overlay;
};

TEST_F(QRViewTest, DrawsTheDimmedScreenTheClearSquareAndItsFrameAt375x667) {
  // The square: (W/2 - 100, H/2 - 150, 200, 200).
  const double x = 87.5, y = 183.5, r = 287.5, b = 383.5;
  ui::GraphicsContext expected;
  expected.setFillColor(ui::Color::rgb(40, 40, 40, 0.5));
  expected.fillRect({0, 0, 375, 667});
  expected.clearRect({x, y, 200, 200});
  expected.setStrokeColor(ui::Color::white());
  expected.setLineWidth(0.8);
  expected.strokeRect({x, y, 200, 200});
  expected.setStrokeColor(ui::Color::rgb(83, 239, 111));
  expected.setLineWidth(2);
  const ui::Point legs[][2] = {
      {{x + 0.7, y}, {x + 0.7, y + 15}},   {{x, y + 0.7}, {x + 15, y + 0.7}},
      {{x + 0.7, b - 15}, {x + 0.7, b}},   {{x, b - 0.7}, {x + 15.7, b - 0.7}},
      {{r - 0.7, y}, {r - 0.7, y + 15.7}}, {{r - 15, y + 0.7}, {r, y + 0.7}},
      {{r - 0.7, b - 15}, {r - 0.7, b}},   {{r - 15, b - 0.7}, {r, b - 0.7}},
  };
  for (const auto& leg : legs) {
    expected.moveTo(leg[0]);
    expected.addLineTo(leg[1]);
  }
  expected.strokePath();

  EXPECT_EQ(overlay->drawing().description(), expected.description());
}

TEST_F(QRViewTest, HintAndButtonsFrameTheSquare) {
  EXPECT_EQ(overlay->textLabel->text(), "将二维码对准方框，即可自动扫描");
  // The hint ends 20 points above the square, the torch starts 30 below it.
  EXPECT_EQ(overlay->textLabel->frame(), (ui::Rect{10, 143.5, 355, 20}));
  EXPECT_EQ(overlay->lightBtn->frame(), (ui::Rect{162.5, 413.5, 50, 50}));
  EXPECT_EQ(overlay->numBtn->frame(), (ui::Rect{40, 483.5, 100, 40}));
  EXPECT_EQ(overlay->choosePileBtn->frame(), (ui::Rect{235, 483.5, 100, 40}));
  EXPECT_EQ(overlay->numBtn->currentTitle(), "输入编号");
  EXPECT_EQ(overlay->choosePileBtn->currentTitle(), "选桩充电");
}

TEST_F(QRViewTest, ScanLineSweepsDownOnePointPerStepAndWrapsToTheTop) {
  auto line = scanLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->frame(), (ui::Rect{87.5, 183.5, 200, 2}));
  ASSERT_TRUE(line->image());
  EXPECT_EQ(line->image()->name(), "扫码横条");

  // Later layouts make no second line and no second timer (which would double the speed).
  overlay->setNeedsLayout();
  overlay->layoutIfNeeded();
  EXPECT_EQ(scanLine(), line);

  // Half-step sampling, so that every step is seen once.
  std::vector<double> positions{line->frame().y};
  for (int i = 0; i < 2 * 420; ++i) {
    harness.advance(0.01);
    double y = line->frame().y;
    if (y != positions.back()) positions.push_back(y);
  }
  // Whether the first steps line up with the timer depends on what runs first at one instant;
  // from the first wrap on, the sweep is exact.
  std::vector<std::size_t> wraps;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    EXPECT_GE(positions[i], 183.5);
    EXPECT_LE(positions[i], 380.5);  // H/2 + 47: the line's bottom stays inside the square
    if (positions[i] < positions[i - 1]) wraps.push_back(i);
  }
  ASSERT_EQ(wraps.size(), 2u);
  for (std::size_t i = wraps[0]; i < positions.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == wraps[0] || i == wraps[1]) {
      EXPECT_EQ(positions[i - 1], 380.5);
      EXPECT_EQ(positions[i], 184.5);  // H/2 - 149
    } else {
      EXPECT_EQ(positions[i] - positions[i - 1], 1.0);
    }
  }
  EXPECT_EQ(wraps[1] - wraps[0], 197u);
}

}  // namespace
}  // namespace velmorta
