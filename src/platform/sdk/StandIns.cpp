#include "platform/sdk/StandIns.h"

#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/CaptureDevice.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/MapsApp.h"
#include "platform/sdk/NaviServices.h"
#include "platform/sdk/PaymentApp.h"
#include "platform/sdk/WXApi.h"

namespace sdk {

void resetStandIns() {
  MapServices::reset();
  NaviServices::reset();
  MapsApp::reset();
  LocationManager::reset();
  CaptureSession::reset();
  CaptureDevice::reset();
  WXApi::reset();
  AlipaySDK::reset();
  PaymentApp::reset();
}

}  // namespace sdk
