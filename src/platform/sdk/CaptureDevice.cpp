/*
 * One process-wide Camera holds the configurable conditions and a single shared device.
 * defaultDeviceWithMediaType hands out that same device only for video, and only when the
 * conditions say a camera exists. Torch changes take effect only after lockForConfiguration
 * succeeds and only on a camera with a torch. reset replaces the Camera with a new device, while
 * shared pointers handed out earlier keep the old one.
 */
#include "platform/sdk/CaptureDevice.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"

namespace sdk {

namespace {

struct Camera {
  CaptureDevice::Conditions conditions;
  std::shared_ptr<CaptureDevice> device = std::make_shared<CaptureDevice>();
};

Camera& camera() {
  static Camera c;
  return c;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &CaptureDevice::reset);

}  // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(MediaType type) {
  // Gives nullptr for any media type other than video, or when no camera is set up.
  if (type != MediaType::Video || !camera().conditions.hasCamera) return nullptr;
  return camera().device;
}

bool CaptureDevice::hasTorch() const {
  return camera().conditions.hasTorch;
}

bool CaptureDevice::lockForConfiguration(std::string* error) {
  if (camera().conditions.lockFails) {
    // `error` is optional and is written only on failure.
    if (error) *error = "The camera is in use and cannot be configured";
    return false;
  }
  locked_ = true;
  return true;
}

void CaptureDevice::setTorchMode(TorchMode mode) {
  // Without a lock, or without a torch, the mode stays unchanged and only a warning is logged.
  if (!locked_) {
    foundation::Log::warning("CaptureDevice: torch mode set without a configuration lock");
    return;
  }
  if (!hasTorch()) {
    foundation::Log::warning("CaptureDevice: torch mode set on a camera without a torch");
    return;
  }
  torchMode_ = mode;
}

void CaptureDevice::setConditions(const Conditions& conditions) {
  camera().conditions = conditions;
}

const CaptureDevice::Conditions& CaptureDevice::conditions() {
  return camera().conditions;
}

// Reads the device currently held, which after reset is the new one.
TorchMode CaptureDevice::currentTorchMode() {
  return camera().device->torchMode();
}

void CaptureDevice::reset() {
  // Restores default conditions and creates a fresh device with its default torch mode and no
  // lock.
  camera() = Camera{};
}

}  // namespace sdk
