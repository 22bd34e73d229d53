// Root of the "充电" tab. Sends "/monitorGoonAPP.ajax" and the pile lookup; opens
// ChargMonitorViewController, BeginChargingViewController, LoginViewController,
// SecondViewController and ChoosePileViewController.
#include "charging/QRViewController.h"

#include "account/LoginState.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/ChoosePileViewController.h"
#include "charging/PileLookup.h"
#include "charging/QRUtil.h"
#include "charging/SecondViewController.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

namespace {
constexpr double kClearSide = 200;  // the overlay's clear square, where codes are read
}

QRViewController::QRViewController() = default;

void QRViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle("充电");
  BaseViewController::styleNavigationBar(*this);
}

void QRViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // A stored number counts even when empty: the server is asked with it.
  if (foundation::UserDefaults::standard().stringForKey(LoginState::kUserPhoneKey)) {
    clickGoRentCarAction();
  } else {
    initScan();
  }
}

void QRViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  ++checkGeneration_;  // a check still under way answers a page that is no longer shown
  if (preview) preview->removeFromSuperview();
  if (session) session->stopRunning();
}

void QRViewController::clickGoRentCarAction() {
  std::uint64_t generation = ++checkGeneration_;
  postFor(
      *this, "/monitorGoonAPP.ajax", {{"userPhone", LoginState::userPhone()}},
      [generation](QRViewController& self, const Answer& answer) {
        foundation::Log::info("running charge: " + answer.dic.dump());
        if (generation != self.checkGeneration_) return;
        if (answer.succeeded()) {
          auto monitor = std::make_shared<ChargMonitorViewController>();
          monitor->orderId = foundation::text(answer.dic["orderId"]);
          monitor->pileSN = foundation::text(answer.dic["pileSN"]);
          monitor->token = foundation::text(answer.dic["token"]);
          if (auto nav = self.navigationController()) nav->pushViewController(monitor, true);
        } else {
          self.initScan();
        }
      },
      LogFailure{"获取数据失败"});
}

void QRViewController::initScan() {
  defaultConfig();
  configUI();
  updateLayout();
  isLightOn = false;
  pileDic = foundation::Json::object();
  scanModel = std::make_shared<ScanModel>();
  // Registering the same action again is a no-op, so each tap acts once.
  qrView->lightBtn->addTarget(*this, "clickLightBtn", &QRViewController::clickLightBtn);
  qrView->numBtn->addTarget(*this, "inputNumber", &QRViewController::inputNumber);
  qrView->choosePileBtn->addTarget(*this, "clickChoosePileAction",
                                   &QRViewController::clickChoosePileAction);
}

void QRViewController::defaultConfig() {
  // One camera at a time: whatever an earlier set-up left is shut down first.
  if (session) session->stopRunning();
  if (preview) preview->removeFromSuperview();
  output.reset();
  session.reset();
  preview.reset();

  device = sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video);
  std::string error;
  input = sdk::CaptureDeviceInput::deviceInputWithDevice(device, &error);
  if (!input) {
    foundation::Log::info("camera unavailable: " + error);
    auto alert =
        std::make_shared<ui::AlertView>("您的手机不支持二维码扫描!", "请在系统设置中允许访问相机",
                                        weakAs<ui::AlertViewDelegate>(), "确认");
    alert->show();
    return;
  }

  output = std::make_shared<sdk::CaptureMetadataOutput>();
  output->setMetadataObjectsDelegate(weakAs<sdk::CaptureMetadataOutputObjectsDelegate>(),
                                     foundation::mainQueue());
  session = std::make_shared<sdk::CaptureSession>();
  session->setSessionPreset(sdk::SessionPreset::High);
  if (session->canAddInput(input)) session->addInput(input);
  if (session->canAddOutput(output)) session->addOutput(output);

  sdk::VideoOrientation orientation = QRUtil::videoOrientationFromCurrentDeviceOrientation();
  output->connectionWithMediaType(sdk::MediaType::Video)->setVideoOrientation(orientation);
  output->setMetadataObjectTypes(
      {sdk::MetadataObjectType::EAN13Code, sdk::MetadataObjectType::EAN8Code,
       sdk::MetadataObjectType::Code128Code, sdk::MetadataObjectType::QRCode});

  preview = std::make_shared<sdk::CaptureVideoPreviewLayer>(session);
  preview->setVideoGravity(sdk::VideoGravity::Resize);
  preview->setFrame(QRUtil::screenBounds());
  view()->insertSubview(preview, 0);
  preview->connection()->setVideoOrientation(orientation);

  session->startRunning();
}

void QRViewController::configUI() {
  if (!qrView) {
    qrView = QRView::create(QRUtil::screenBounds());
    qrView->transparentArea = {kClearSide, kClearSide};
    qrView->setBackgroundColor(ui::Color::clear());
  }
  view()->addSubview(qrView);
}

void QRViewController::updateLayout() {
  ui::Rect screen = QRUtil::screenBounds();
  qrView->setCenter({screen.width / 2, screen.height / 2});
  if (!output) return;
  // Normalised metadata coordinates run along the height first: this is the overlay's square,
  // centred across the width with its top 150 points above the middle.
  ui::Size size = view()->bounds().size();
  double W = size.width;
  double H = size.height;
  output->setRectOfInterest({((H - kClearSide) / 2 - 50) / H, ((W - kClearSide) / 2) / W,
                             kClearSide / H, kClearSide / W});
}

void QRViewController::captureOutputDidOutputMetadataObjects(
    sdk::CaptureMetadataOutput&, const std::vector<sdk::MetadataObject>& objects,
    sdk::CaptureConnection&) {
  // Reads without text are no pile code: the camera keeps looking.
  const std::string* code = nullptr;
  for (const auto& object : objects) {
    if (object.stringValue && !object.stringValue->empty()) {
      code = &*object.stringValue;
      break;
    }
  }
  if (!code) return;
  if (session) session->stopRunning();
  PileLookup::send(PileLookup::Page::Scan, *code, sharedController(), scanModel,
                   weakCall(&QRViewController::keepPile));
}

void QRViewController::keepPile(const foundation::Json& data) {
  pileDic = data;
}

void QRViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // An answer can put an alert up after the page has gone out of sight: no camera then.
  if (session && appearance() == Appearance::Appeared) session->startRunning();
  PileLookup::loginPromptAnswered(PileLookup::Page::Scan, *this, alertView, buttonIndex);
}

void QRViewController::clickLightBtn() {
  bool wasOn = isLightOn;
  isLightOn = !isLightOn;
  if (wasOn) {
    turnOffLed(LightImage::Switched);
  } else {
    turnOnLed(LightImage::Switched);
  }
}

void QRViewController::turnOnLed(LightImage image) {
  setTorch(sdk::TorchMode::On);
  if (image == LightImage::Switched)
    qrView->lightBtn->setImage(ui::Image::named("灯泡点亮"), ui::ControlStateNormal);
}

void QRViewController::turnOffLed(LightImage image) {
  setTorch(sdk::TorchMode::Off);
  if (image == LightImage::Switched)
    qrView->lightBtn->setImage(ui::Image::named("灯泡灰色"), ui::ControlStateNormal);
}

void QRViewController::setTorch(sdk::TorchMode mode) {
  auto camera = sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video);
  if (!camera || !camera->hasTorch()) return;
  if (!camera->lockForConfiguration()) return;  // someone else holds the camera: no light
  camera->setTorchMode(mode);
  camera->unlockForConfiguration();
}

void QRViewController::inputNumber() {
  // The typed-number page hides the tab bar itself.
  if (auto nav = navigationController())
    nav->pushViewController(std::make_shared<SecondViewController>(), true);
}

void QRViewController::clickChoosePileAction() {
  auto nearby = std::make_shared<ChoosePileViewController>();
  nearby->setHidesBottomBarWhenPushed(true);
  if (auto nav = navigationController()) nav->pushViewController(nearby, true);
}

}  // namespace velmorta
