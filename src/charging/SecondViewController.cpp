// Looks the typed serial up ("/getChargingPileBySNAPP.ajax") and opens BeginChargingViewController,
// or LoginViewController from the login prompt.
#include "charging/SecondViewController.h"

#include "charging/PileLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace velmorta {

SecondViewController::SecondViewController() {
  setEndsEditingOnTouch(true);
  setHidesBottomBarWhenPushed(true);
}

void SecondViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("输入终端号");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  initField();
  // The model exists before any tap on "确认" can run SureAction, which hands this same model to
  // PileLookup::send on every lookup.
  scanModel = std::make_shared<ScanModel>();
}

void SecondViewController::initField() {
  // Frames are sized from the screen width and stacked by each view's maxY. For W = 375, the field
  // sits at y = 161 and is 295 wide, the button at y = 221, and the logo at x = 124.5 and y = 361.
  double W = ui::mainScreenBounds().width;

  auto hint = std::make_shared<ui::Label>(ui::Rect{20, 114, W - 40, 21});
  hint->setText("输入二维码下方的桩编码进行充电");
  hint->setFont(ui::Font::systemFont(15));
  hint->setTextColor(ui::Color::rgb(36, 36, 36));
  hint->setTextAlignment(ui::TextAlignment::Center);
  view()->addSubview(hint);

  numberField =
      std::make_shared<ui::TextField>(ui::Rect{40, hint->frame().maxY() + 26, W - 80, 40});
  numberField->setPlaceholder("请输入电桩上二维码编号");
  numberField->setFont(ui::Font::systemFont(20));
  numberField->setTextAlignment(ui::TextAlignment::Center);
  // The e-mail keyboard shows letters, digits and "_", which a serial such as "ABCD_AC00001"
  // needs.
  numberField->setKeyboardType(ui::KeyboardType::EmailAddress);
  numberField->layer().setCornerRadius(5);
  numberField->setClipsToBounds(true);
  numberField->layer().setBorderWidth(0.5);
  view()->addSubview(numberField);

  auto sure = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  sure->setFrame({40, numberField->frame().maxY() + 20, W - 80, 40});
  sure->setTitle("确认", ui::ControlStateNormal);
  sure->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  sure->layer().setCornerRadius(5);
  sure->setClipsToBounds(true);
  sure->addTarget(*this, "SureAction", &SecondViewController::SureAction);
  view()->addSubview(sure);

  // Centred on the screen width: half of the 126-point width sits on each side of W / 2.
  auto logo =
      std::make_shared<ui::ImageView>(ui::Rect{W / 2 - 63, sure->frame().maxY() + 100, 126, 80});
  logo->setImage(ui::Image::named("沐橙logo图片@2x"));
  view()->addSubview(logo);
}

// No completion is passed, unlike the scan page's keepPile, so nothing on this page stores the
// looked-up data apart from what goes through scanModel.
void SecondViewController::SureAction() {
  // Sent as typed: spaces and an empty field included; the server decides.
  PileLookup::send(PileLookup::Page::TypedNumber, numberField->text(), sharedController(),
                   scanModel);
}

void SecondViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                         int buttonIndex) {
  // The whole answer to the prompt is left to PileLookup with this page's kind. There is no camera
  // to restart, as the scan page does.
  PileLookup::loginPromptAnswered(PileLookup::Page::TypedNumber, *this, alertView, buttonIndex);
}

}  // namespace velmorta
