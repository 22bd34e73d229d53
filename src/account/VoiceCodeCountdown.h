#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace velmorta {

// The 60-second countdown on a voice-code button: right after the start the button reads "59",
// then one less each second down to "00", ignoring taps; 60 s after the start it gets its end
// look back and reacts again. Each screen owns one, so two screens count independently, each at
// one step a second. The ticks come from a timer on the global queue; everything that touches
// the button runs on the main queue.
class VoiceCodeCountdown {
 public:
  // What the button shows when it is ready again: the title, and a background image and/or a
  // background colour (whichever is given).
  struct EndLook {
    std::string title;
    std::string backgroundImage;
    std::optional<ui::Color> backgroundColor;
  };
  // "语音验证码" on the coloured code image: login, registration, login-password recovery.
  static EndLook voiceCodeLook();
  // "获取验证码" on RGB(27,207,117): pay-password recovery.
  static EndLook payPasswordLook();

  static constexpr int kSeconds = 60;

  explicit VoiceCodeCountdown(EndLook endLook = voiceCodeLook());
  ~VoiceCodeCountdown();
  VoiceCodeCountdown(const VoiceCodeCountdown&) = delete;
  VoiceCodeCountdown& operator=(const VoiceCodeCountdown&) = delete;

  // Starts counting on `button` (main thread). A countdown of this object that is still running
  // stops first. `owner` (the screen) is kept alive until the countdown ends or is cancelled, so a
  // screen the user leaves still finishes its countdown.
  void start(std::shared_ptr<const void> owner, const std::shared_ptr<ui::Button>& button);
  // Stops a running countdown (main thread). The button keeps what it shows.
  void cancel();
  bool isRunning() const;

 private:
  struct Run;
  EndLook endLook_;
  // The run is held by the main queue while it counts (it holds the owner, which holds this).
  std::weak_ptr<Run> run_;
};

}  // namespace velmorta
