#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace velmorta {

// The pay page's panel for paying by coins: six boxes that show, masked, what is typed into a
// hidden number field, a back control and "忘记密码". It waits just below the screen until setUI
// slides it up over the lower part of the page.
class CoinPayPanel : public ui::View {
 public:
  static constexpr double kHeight = 400;
  static constexpr int kBoxes = 6;

  CoinPayPanel();

  // Builds the content (the hidden field as large as `pageSize`), slides the panel up and gives
  // the hidden field the keyboard.
  void setUI(const ui::Size& pageSize);
  // Moves the panel back out of sight.
  void slideDown();
  // Box i shows the character at index i of `text`, or nothing past its end.
  void showDigits(const std::string& text);
  // Whether the panel is up (set up and not slid down).
  bool isUp() const { return up_; }
  // Gives the hidden field the keyboard again, as when the panel came up.
  void takeKeyboard();

  // What the panel tells its page: every change of the typed text, the back control, "忘记密码".
  std::function<void(const std::string& text)> onChange;
  std::function<void()> onBack;
  std::function<void()> onForget;

 private:
  void txchange();
  void clickBackAction();
  void clickForgetAction();
  void slideTo(double y);

  // The hidden field that takes the digits.
  std::shared_ptr<ui::TextField> topTX;
  // The six boxes, left to right; the last is pwdLabel.
  std::vector<std::shared_ptr<ui::TextField>> dataSource;
  std::shared_ptr<ui::TextField> pwdLabel;
  bool up_ = false;
};

}  // namespace velmorta
