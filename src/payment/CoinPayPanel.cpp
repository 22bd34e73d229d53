/*
 * A white panel that starts just below the screen and, once setUI builds its content, slides up by
 * kHeight. A hidden number field takes the keyboard; every edit sends its whole text out through
 * onChange, and showDigits spreads a given text over six masked boxes. The back and "忘记密码"
 * controls only call their callbacks, and up_ records whether the last slide went up or down.
 */
#include "payment/CoinPayPanel.h"

#include <cstddef>
#include <optional>

#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace velmorta {

namespace {

constexpr double kSlideDuration = 0.2;
const ui::Color kLineColor = ui::Color::rgb(230, 230, 230);

}  // namespace

CoinPayPanel::CoinPayPanel() {
  const auto screen = ui::mainScreenBounds();
  // The top edge is at the screen height, so the panel starts just out of sight.
  setFrame({0, screen.height, screen.width, kHeight});
  setBackgroundColor(ui::Color::white());
  layer().setBorderWidth(0.5);
  layer().setBorderColor(kLineColor);
  setClipsToBounds(true);
}

void CoinPayPanel::setUI(const ui::Size& pageSize) {
  const double W = ui::mainScreenBounds().width;

  topTX = std::make_shared<ui::TextField>(ui::Rect{0, 0, pageSize.width, pageSize.height});
  topTX->setHidden(true);
  topTX->setKeyboardType(ui::KeyboardType::NumberPad);
  // Hidden as it is, the field still holds the password in the view tree and its dumps.
  topTX->setSecureTextEntry(true);
  topTX->addTarget(*this, "txchange", &CoinPayPanel::txchange, ui::ControlEventEditingChanged);
  addSubview(topTX);

  auto back = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 10, 30, 30});
  back->setTitle("<", ui::ControlStateNormal);
  back->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
  back->titleLabel()->setFont(ui::Font::systemFont(20));
  back->addTarget(*this, "clickBackAction", &CoinPayPanel::clickBackAction);
  addSubview(back);

  auto heading = std::make_shared<ui::Label>(ui::Rect{W / 2 - 50, 10, 100, 30});
  heading->setText("输入密码?");
  heading->setTextAlignment(ui::TextAlignment::Center);
  addSubview(heading);

  auto line = std::make_shared<ui::View>(ui::Rect{0, 50, W, 1});
  line->setBackgroundColor(kLineColor);
  addSubview(line);

  // The boxes are square and share the width minus 10 on each side; with W = 320 each is (320 -
  // 20) / 6 = 50, and they run from x 10 to 310.
  const double side = (W - 20) / kBoxes;
  dataSource.clear();
  dataSource.reserve(10);
  for (int i = 0; i < kBoxes; ++i) {
    auto box = std::make_shared<ui::TextField>(ui::Rect{10 + i * side, 61, side, side});
    box->layer().setBorderWidth(0.8);
    box->layer().setBorderColor(ui::Color::gray());
    // The boxes take no input; only topTX does.
    box->setEnabled(false);
    box->setTextAlignment(ui::TextAlignment::Center);
    box->setSecureTextEntry(true);
    addSubview(box);
    dataSource.push_back(box);
  }
  pwdLabel = dataSource.back();

  // The button sits 20 below the last box: 61 + side + 20.
  auto forget = std::make_shared<ui::Button>(
      ui::ButtonType::Custom, ui::Rect{W - 100, pwdLabel->frame().maxY() + 20, 100, 15});
  forget->setTitle("忘记密码", ui::ControlStateNormal);
  forget->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
  forget->titleLabel()->setFont(ui::Font::systemFont(13));
  forget->addTarget(*this, "clickForgetAction", &CoinPayPanel::clickForgetAction);
  addSubview(forget);

  // The panel's top comes to the screen height minus 400, so the bottom 400 points of the screen
  // are covered.
  slideTo(ui::mainScreenBounds().height - kHeight);
  // up_ is set when the slide starts, not when the animation ends.
  up_ = true;
  takeKeyboard();
}

void CoinPayPanel::takeKeyboard() {
  if (topTX) topTX->becomeFirstResponder();
}

void CoinPayPanel::slideDown() {
  up_ = false;
  slideTo(ui::mainScreenBounds().height);
}

void CoinPayPanel::slideTo(double y) {
  const ui::Rect target{0, y, ui::mainScreenBounds().width, kHeight};
  std::weak_ptr<ui::View> weak = sharedView();
  // The panel is held weakly, so a panel gone before the animation runs is not kept alive.
  ui::View::animateWithDuration(kSlideDuration, [weak, target] {
    if (auto panel = weak.lock()) panel->setFrame(target);
  });
}

void CoinPayPanel::showDigits(const std::string& text) {
  for (std::size_t i = 0; i < dataSource.size(); ++i) {
    // Box i shows character i, or is cleared past the end; for "12", boxes 0 and 1 show a
    // character and boxes 2 to 5 are empty, and characters past the sixth are not shown.
    dataSource[i]->setText(foundation::characterAt(text, i).value_or(""));
  }
}

void CoinPayPanel::txchange() {
  if (onChange) onChange(topTX->text());
}

void CoinPayPanel::clickBackAction() {
  if (onBack) onBack();
}

void CoinPayPanel::clickForgetAction() {
  if (onForget) onForget();
}

}  // namespace velmorta
