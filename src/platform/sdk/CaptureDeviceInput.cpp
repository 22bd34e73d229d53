/*
 * Builds a camera input only when a device exists and the harness conditions allow access; the
 * missing-device check comes first, so its error wins when both apply.
 */
#include "platform/sdk/CaptureDeviceInput.h"

namespace sdk {

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, std::string* error) {
  if (!device) {
    if (error) *error = "No camera is available";
    return nullptr;
  }
  if (CaptureDevice::conditions().accessDenied) {
    if (error) *error = "Access to the camera has been denied";
    return nullptr;
  }
  return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(device));
}

}  // namespace sdk
