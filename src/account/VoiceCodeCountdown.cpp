#include "account/VoiceCodeCountdown.h"

#include <atomic>
#include <cstdio>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"

namespace velmorta {

// One countdown from start to end. Each start makes a fresh one, so a tick of a stopped countdown
// that is still under way on another thread cannot touch the counter of the next.
//
// The counter is the only thing the timer thread touches; the button, the keep-alive and the
// flags are read and written on the main thread only. The owner is released on the main thread
// too, so a screen never ends on the timer's thread.
//
// Ownership: the timer's handler sees the run only weakly; the run is held by work waiting on the
// main queue (see holdUntilDone), and it holds the owner. So nothing forms a cycle through the
// timer, and dropping the main queue's pending work (between tests) frees the run, stops its timer
// and lets the screen go.
struct VoiceCodeCountdown::Run {
  ~Run() {
    if (timer) timer->cancel();
  }
  std::atomic<int> counter{kSeconds};
  std::shared_ptr<foundation::DispatchTimer> timer;
  std::weak_ptr<ui::Button> button;
  EndLook endLook;
  std::shared_ptr<const void> keepAlive;
  bool stopped = false;   // cancelled or restarted
  bool finished = false;  // the end look is on
};

namespace {

// Keeps `run` alive on the main queue until it has finished or stopped: a check just after the
// countdown is due to end, repeated each second while a late timer has not ended it yet.
template <class RunPtr>
void holdUntilDone(RunPtr run, double seconds) {
  foundation::mainQueue().after(seconds, [run] {
    if (!run->finished && !run->stopped) holdUntilDone(run, 1.0);
  });
}

}  // namespace

VoiceCodeCountdown::EndLook VoiceCodeCountdown::voiceCodeLook() {
  return {"语音验证码", "获取验证码背景框彩色@2x", std::nullopt};
}

VoiceCodeCountdown::EndLook VoiceCodeCountdown::payPasswordLook() {
  return {"获取验证码", "", ui::Color::rgb(27, 207, 117)};
}

VoiceCodeCountdown::VoiceCodeCountdown(EndLook endLook) : endLook_(std::move(endLook)) {}

VoiceCodeCountdown::~VoiceCodeCountdown() {
  cancel();
}

void VoiceCodeCountdown::start(std::shared_ptr<const void> owner,
                               const std::shared_ptr<ui::Button>& button) {
  cancel();

  auto run = std::make_shared<Run>();
  run->button = button;
  run->endLook = endLook_;
  run->keepAlive = std::move(owner);
  run->timer = foundation::DispatchTimer::create(foundation::globalQueue());
  run->timer->setTimer(0, 1.0, 0);
  run->timer->setEventHandler([weakRun = std::weak_ptr<Run>(run)] {
    auto run = weakRun.lock();
    if (!run) return;
    const int counter = run->counter.load();
    if (counter < 1) {
      run->timer->cancel();
      foundation::mainQueue().async([run] {
        if (run->stopped) return;
        run->finished = true;
        if (auto button = run->button.lock()) {
          button->setTitle(run->endLook.title, ui::ControlStateNormal);
          if (!run->endLook.backgroundImage.empty()) {
            button->setBackgroundImage(ui::Image::named(run->endLook.backgroundImage),
                                       ui::ControlStateNormal);
          }
          if (run->endLook.backgroundColor) {
            button->setBackgroundColor(*run->endLook.backgroundColor);
          }
          button->setUserInteractionEnabled(true);
        }
        // Moved out first: releasing the owner may end the screen that owns this countdown.
        auto keepAlive = std::move(run->keepAlive);
      });
      return;
    }
    char title[16];
    std::snprintf(title, sizeof title, "%.2d", counter - 1);
    foundation::mainQueue().async([run, text = std::string(title)] {
      if (run->stopped) return;
      if (auto button = run->button.lock()) {
        button->setTitle(text, ui::ControlStateNormal);
        button->setUserInteractionEnabled(false);
      }
    });
    run->counter.fetch_sub(1);
  });
  run_ = run;
  holdUntilDone(run, kSeconds + 1.0);
  run->timer->resume();
}

void VoiceCodeCountdown::cancel() {
  auto run = run_.lock();
  if (!run || run->stopped || run->finished) return;
  run->stopped = true;
  run->timer->cancel();
  // Moved out first: releasing the owner may end the screen that owns this countdown.
  auto keepAlive = std::move(run->keepAlive);
}

bool VoiceCodeCountdown::isRunning() const {
  auto run = run_.lock();
  return run && !run->stopped && !run->finished;
}

}  // namespace velmorta
