// When the desktop window draws, without a display: the window's turns as DesktopWindow::run takes
// them, on the harness's manual clock, with the real renderer and the scan page's overlay, whose
// scan line steps fifty times a second for as long as it lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "charging/QRView.h"
#include "platform/desktop/FrameSchedule.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

class FrameScheduleTest : public ::testing::Test {
 protected:
  FrameScheduleTest() {
    auto scan = std::make_shared<ui::ViewController>();
    overlay = velmorta::QRView::create(ui::mainScreenBounds());
    overlay->transparentArea = {200, 200};
    scan->view()->addSubview(overlay);
    tabs->setViewControllers({std::make_shared<ui::ViewController>(), scan});
    h.host(tabs);
    ui::Presentation::watchChanges(true);
  }

  // Takes the window's turns for `seconds`: runs the work due, draws when the schedule says so,
  // then sleeps until the next frame or item due. Returns the frames drawn.
  int framesOver(double seconds) {
    auto& loop = foundation::RunLoop::main();
    const double end = loop.now() + seconds;
    int frames = 0;
    while (loop.now() < end) {
      bool onlyBackground = false;
      if (loop.runPending(&onlyBackground)) {
        schedule.workRan(onlyBackground, *h.window(), loop.now());
      }
      if (schedule.isDue(loop.now())) {
        const double started = loop.now();
        render::Renderer::Frame frame;
        renderer.renderWindow(*h.window(), canvas, &frame);
        schedule.drawn(frame, started);
        ++frames;
      }
      double next = std::min(end, schedule.nextFrame());
      if (auto due = loop.nextWakeTime()) next = std::min(next, *due);
      loop.sleep(std::max(0.0, next - loop.now()));
    }
    return frames;
  }

  AppHarness h;
  std::shared_ptr<ui::TabBarController> tabs = std::make_shared<ui::TabBarController>();
  std::shared_ptr<velmorta::QRView> overlay;
  desktop::FrameSchedule schedule{1.0 / 60};
  render::Renderer renderer{1};
  render::Canvas canvas;
};

TEST_F(FrameScheduleTest, AScanLineOnScreenIsDrawnAtTheDisplaysRateNotOnEveryStepBesides) {
  tabs->setSelectedIndex(1);
  schedule.needFrame();
  const int frames = framesOver(1);
  EXPECT_GE(frames, 50) << "the line moves in every frame";
  EXPECT_LE(frames, 61);
}

TEST_F(FrameScheduleTest, AScanLineInAnotherTabStepsOnUnseenAndCostsNoFrame) {
  tabs->setSelectedIndex(1);
  framesOver(0.5);
  tabs->setSelectedIndex(0);
  schedule.needFrame();
  const std::size_t stepsBefore = ui::Animation::history().size();
  EXPECT_EQ(framesOver(2), 1) << "the one that shows the tab";
  EXPECT_GT(ui::Animation::history().size(), stepsBefore + 90) << "the line steps on";

  // Other work may change anything: a frame at once.
  foundation::RunLoop::main().post([] {});
  EXPECT_EQ(framesOver(1), 1);
}

// A repeating timer that changes only what a shown view displays (a label's text, a picture, a
// button's state) still gets its frame; one that changes a view in the other tab does not.
TEST_F(FrameScheduleTest, ATimerThatChangesWhatAShownViewDisplaysGetsItsFrame) {
  auto label = std::make_shared<ui::Label>(ui::Rect{10, 100, 200, 20});
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{10, 130, 20, 20});
  auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
  button->setFrame({10, 160, 100, 30});
  auto painted = std::make_shared<ui::View>(ui::Rect{10, 200, 20, 20});
  const std::shared_ptr<ui::View> shown = tabs->viewControllers()[0]->view();
  for (const auto& view :
       {std::static_pointer_cast<ui::View>(label), std::static_pointer_cast<ui::View>(picture),
        std::static_pointer_cast<ui::View>(button), painted}) {
    shown->addSubview(view);
  }
  struct Case {
    const char* change;
    std::function<void(int)> step;
  };
  const Case cases[] = {
      {"label text", [&](int n) { label->setText(std::to_string(n)); }},
      {"picture",
       [&](int n) { picture->setImage(n % 2 ? ui::Image::named("返回图标") : nullptr); }},
      {"button state", [&](int n) { button->setSelected(n % 2 == 1); }},
      {"drawn content", [&](int) { painted->setNeedsDisplay(); }},
  };
  overlay->removeFromSuperview();  // the scan line's own frames are not the timer's
  tabs->setSelectedIndex(0);
  framesOver(0.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    int step = 0;
    auto timer = foundation::Timer::scheduled(0.5, true,
                                              [&step, &c](foundation::Timer&) { c.step(++step); });
    EXPECT_GE(framesOver(2.1), 4) << "a frame for each step";
    tabs->setSelectedIndex(1);
    framesOver(0.1);
    EXPECT_EQ(framesOver(2.1), 0) << "unseen in the other tab";
    tabs->setSelectedIndex(0);
    framesOver(0.1);
    timer->invalidate();
  }
}

}  // namespace
