// The bundle's pictures (drawn by tools/images) and how the renderer lays them and texts out, where
// a picture could mislead a user or leave a text unreadable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using render::Canvas;
using render::Pixel;

// The relative luminance of a colour on the screen (sRGB).
double luminance(double red, double green, double blue) {
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double luminance(const Pixel& p) {
  return luminance(p.red, p.green, p.blue);
}

class PicturesTest : public ::testing::Test {
 protected:
  Canvas picture(const std::string& file) {
    std::string error;
    Canvas canvas = Canvas::readPng(
        foundation::Settings::current().resourcesDir + "/images/" + file + ".png", &error);
    EXPECT_FALSE(canvas.isEmpty()) << error;
    return canvas;
  }
  // The brightest and the darkest pixel of a rectangle of pixels.
  static std::pair<double, double> luminanceRange(const Canvas& canvas, int x0, int y0, int x1,
                                                  int y1) {
    double low = 1, high = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const double l = luminance(canvas.pixel(x, y));
        low = std::min(low, l);
        high = std::max(high, l);
      }
    }
    return {low, high};
  }

  AppHarness h;  // settings with the repository's resources
  render::Renderer renderer{2};
};

TEST_F(PicturesTest, TheGuidesLastPageShowsWhereToTap) {
  const Canvas page = picture("3@2x");
  ASSERT_EQ(page.width(), 750);
  ASSERT_EQ(page.height(), 1334);
  // The invisible button's place: (W/2 - 100, 0.9H - 40, 200, 40) on the 375 x 667 screen.
  const int left = 2 * (187.5 - 100), top = 2 * (0.9 * 667 - 40), width = 400, height = 80;
  auto mean = [&](int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) sum += luminance(page.pixel(x, y));
    }
    return sum / ((x1 - x0) * (y1 - y0));
  };
  // The middle of the mark against the ground just above it and beside it.
  const double mark = mean(left + 60, top + 10, left + width - 60, top + height - 10);
  EXPECT_GT(contrast(mark, mean(left, top - 60, left + width, top - 20)), 1.5);
  EXPECT_GT(contrast(mark, mean(20, top, left - 20, top + height)), 1.5);
}

TEST_F(PicturesTest, TheOrderListsUnchosenTabReadsAndDiffersFromTheChosenOne) {
  // The unchosen title is RGB(179,162,159): no light ground gives it more than about 2.45:1
  // (white), so the unchosen tab is as light as it gets; the chosen one is the green.
  const double title = luminance(179, 162, 159);
  const Canvas normal = picture("矩形1拷贝@2x"), chosen = picture("通用背景框－直@2x");
  const auto [low, high] = luminanceRange(normal, 0, 0, normal.width(), normal.height() * 3 / 4);
  EXPECT_GT(contrast(low, title), 2.4);
  EXPECT_GT(high, 0.95);
  const double green = luminance(chosen.pixel(chosen.width() / 2, chosen.height() / 2));
  EXPECT_GT(contrast(low, green), 1.8) << "the two tabs look different";
}

TEST_F(PicturesTest, AWhiteTitleReadsOverTheStationPicturesLowerPart) {
  const Canvas photo = picture("替代图片@2x");
  // The comment page's title lies over the lowest fifth of it.
  const double brightest =
      luminanceRange(photo, 0, photo.height() * 3 / 4, photo.width(), photo.height()).second;
  EXPECT_GE(contrast(1, brightest), 3.0);
}

TEST_F(PicturesTest, TheStationPinFillsItsPicture) {
  for (const char* file : {"坐标带颜色@3x", "坐标灰色@3x"}) {
    SCOPED_TRACE(file);
    const Canvas pin = picture(file);
    int left = pin.width(), right = -1, top = pin.height(), bottom = -1;
    for (int y = 0; y < pin.height(); ++y) {
      for (int x = 0; x < pin.width(); ++x) {
        if (pin.pixel(x, y).alpha < 128) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GE(right - left + 1, pin.width() * 0.9);
    EXPECT_GE(bottom - top + 1, pin.height() * 0.9);
  }
}

TEST_F(PicturesTest, AStretchedButtonBackgroundKeepsItsRoundEnds) {
  // The comment page's "提交评论": a 100 x 40-point picture behind a 345 x 44-point button.
  auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 345, 44});
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 345, 44});
  button->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"));
  root->addSubview(button);
  const Canvas canvas = renderer.renderView(*root);
  // Along the top row the fill begins within the corner's 7 points (stretched without its ends
  // kept, the corner would reach some 25 points along).
  int first = -1;
  for (int x = 0; x < canvas.width() && first < 0; ++x) {
    if (canvas.pixel(x, 1).alpha > 128) first = x;
  }
  EXPECT_GE(first, 2);
  EXPECT_LE(first, 2 * 7);
  // The ends themselves are whole: the middle of the left edge is filled, its corner is not.
  EXPECT_GT(canvas.pixel(1, 44).alpha, 200);
  EXPECT_LT(canvas.pixel(0, 0).alpha, 50);
  EXPECT_LT(canvas.pixel(689, 0).alpha, 50);
}

TEST_F(PicturesTest, TextStaysInItsFrameUnlessTheLabelIsSizedToIt) {
  const Pixel white{255, 255, 255, 255};
  struct Ink {
    double left, right;  // points
    int pixels;
  };
  auto inkOf = [&](const Canvas& canvas) {
    int left = canvas.width(), right = -1, count = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.pixel(x, y) == white) continue;
        left = std::min(left, x), right = std::max(right, x), ++count;
      }
    }
    return Ink{left / 2.0, (right + 1) / 2.0, count};
  };
  auto draw = [&](const std::shared_ptr<ui::Label>& label) {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 40});
    root->setBackgroundColor(ui::Color::white());
    label->setFont(ui::Font::systemFont(15));
    root->addSubview(label);
    return renderer.renderView(*root);
  };
  // The bill's order number: right-aligned in the room the layout gives it.
  const std::string number = "VELM_AC0000120261213140451001";
  auto framed = std::make_shared<ui::Label>(ui::Rect{130, 5, 235, 30});
  framed->setTextAlignment(ui::TextAlignment::Right);
  framed->setText(number);
  const Ink cut = inkOf(draw(framed));
  EXPECT_GE(cut.left, 130) << "nothing left of the frame";
  EXPECT_LE(cut.right, 365);
  EXPECT_GT(cut.right, 355) << "still right-aligned, cut with its ellipsis";

  // A label sized to its text shows it whole, as one with all the room it wants.
  auto sized = std::make_shared<ui::Label>(ui::Rect{10, 5, 0, 30});
  sized->setFont(ui::Font::systemFont(15));
  sized->setText("MMO2024");
  sized->sizeToFit();
  auto roomy = std::make_shared<ui::Label>(ui::Rect{10, 5, 360, 30});
  roomy->setText(sized->text());
  const Ink whole = inkOf(draw(roomy));
  ASSERT_GT(whole.right, sized->frame().maxX()) << "the estimate falls short of the text";
  EXPECT_EQ(inkOf(draw(sized)).pixels, whole.pixels);
}

TEST_F(PicturesTest, ASearchBarInTheNavigationBarShowsOnlyItsRoundedField) {
  const Pixel green{143, 188, 39, 255};
  auto screen = std::make_shared<ui::ViewController>();
  auto nav = ui::NavigationController::create(screen);
  nav->navigationBar()->setBarTintColor(ui::Color::rgb(143, 188, 39));
  auto search = std::make_shared<ui::SearchBar>(ui::Rect{0, 0, 300, 44});
  screen->navigationItem().setTitleView(search);
  h.host(nav);
  const Canvas canvas = renderer.renderWindow(*h.window());
  const ui::Rect bar = search->convertRectToView(search->bounds(), nullptr);
  const ui::Rect field =
      search->searchField()->convertRectToView(search->searchField()->bounds(), nullptr);
  auto at = [&](double x, double y) { return canvas.pixel(int(x * 2), int(y * 2)); };
  // Around the field: the bar's own green, no grey block.
  EXPECT_EQ(at(bar.x + 2, bar.midY()), green);
  EXPECT_EQ(at(bar.midX(), bar.y + 2), green);
  // The field is white inside and round at its corners.
  EXPECT_EQ(at(field.midX(), field.midY()), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(at(field.x + 0.5, field.y + 0.5), green);
  EXPECT_EQ(at(field.maxX() - 0.5, field.maxY() - 0.5), green);
}

}  // namespace
