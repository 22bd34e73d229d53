#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "charging/QRView.h"
#include "charging/ScanModel.h"
#include "platform/foundation/Json.h"
#include "platform/sdk/CaptureDevice.h"
#include "platform/sdk/CaptureDeviceInput.h"
#include "platform/sdk/CaptureMetadataOutput.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/CaptureVideoPreviewLayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// "充电", the second tab: resumes a running charge, or reads a pile's code with the camera.
class QRViewController : public ui::ViewController,
                         public ui::AlertViewDelegate,
                         public sdk::CaptureMetadataOutputObjectsDelegate {
 public:
  QRViewController();

  // Asks the server whether the user has a charge running ("go on": the monitor reopens).
  void clickGoRentCarAction();
  // Camera set-up: defaultConfig, configUI, updateLayout, fresh state, overlay buttons.
  void initScan();
  void defaultConfig();
  void configUI();
  void updateLayout();

  // The overlay's buttons: the torch, "输入编号" and "选桩充电".
  void clickLightBtn();
  // The torch on or off; with Switched the light button's picture follows.
  enum class LightImage { Kept, Switched };
  void turnOnLed(LightImage image);
  void turnOffLed(LightImage image);
  void inputNumber();
  void clickChoosePileAction();

  // ui::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // sdk::CaptureMetadataOutputObjectsDelegate
  void captureOutputDidOutputMetadataObjects(sdk::CaptureMetadataOutput& captureOutput,
                                             const std::vector<sdk::MetadataObject>& objects,
                                             sdk::CaptureConnection& connection) override;

 private:
  friend class QRViewControllerTestAccess;

  void setTorch(sdk::TorchMode mode);
  // The looked-up pile's "data", kept for the page.
  void keepPile(const foundation::Json& data);

  // The camera, and what it feeds: the code reader and the picture under the overlay.
  std::shared_ptr<sdk::CaptureDevice> device;
  std::shared_ptr<sdk::CaptureDeviceInput> input;
  std::shared_ptr<sdk::CaptureMetadataOutput> output;
  std::shared_ptr<sdk::CaptureSession> session;
  std::shared_ptr<sdk::CaptureVideoPreviewLayer> preview;
  std::shared_ptr<QRView> qrView;  // made once, added again at every set-up
  bool isLightOn = false;          // what the torch button last asked for
  std::shared_ptr<ScanModel> scanModel;
  foundation::Json pileDic;  // the last looked-up pile's "data"

  // Only the answer to the latest running-charge check, while the page is shown, is acted on.
  std::uint64_t checkGeneration_ = 0;
};

}  // namespace velmorta
