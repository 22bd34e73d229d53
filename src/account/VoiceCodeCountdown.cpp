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
struct VoiceCodeCountdown::Run {
  std::atomic<int> counter{kSeconds};
  std::shared_ptr<foundation::DispatchTimer> timer;
  std::weak_ptr<ui::Button> button;
  EndLook endLook;
  std::shared_ptr<const void> keepAlive;
  bool stopped = false;   // cancelled or restarted
  bool finished = false;  // the end look is on
};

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
  auto previous = std::move(run_);

  auto run = std::make_shared<Run>();
  run->button = button;
  run->endLook = endLook_;
  run->keepAlive = std::move(owner);
  run->timer = foundation::DispatchTimer::create(foundation::globalQueue());
  run->timer->setTimer(0, 1.0, 0);
  // The handler holds the run (and through it the timer) until the timer is cancelled, which
  // releases the handler: at the end, on a restart, or on cancel().
  run->timer->setEventHandler([run] {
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
        run->keepAlive.reset();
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

  if (previous) {
    previous->stopped = true;
    previous->timer->cancel();
    previous->keepAlive.reset();
  }
  run->timer->resume();
}

void VoiceCodeCountdown::cancel() {
  if (!run_ || run_->stopped || run_->finished) return;
  run_->stopped = true;
  run_->timer->cancel();
  // Moved out first: releasing the owner may end the screen that owns this countdown.
  auto keepAlive = std::move(run_->keepAlive);
}

bool VoiceCodeCountdown::isRunning() const {
  return run_ && !run_->stopped && !run_->finished;
}

}  // namespace velmorta
