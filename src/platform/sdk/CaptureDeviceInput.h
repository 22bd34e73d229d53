#pragma once

#include <memory>
#include <string>

#include "platform/sdk/CaptureDevice.h"

namespace sdk {

// The camera as a source of a capture session.
class CaptureDeviceInput {
 public:
  // None, with `error` set, when there is no camera or the user has denied access to it.
  static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
      const std::shared_ptr<CaptureDevice>& device, std::string* error = nullptr);

  const std::shared_ptr<CaptureDevice>& device() const { return device_; }

 private:
  explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}
  std::shared_ptr<CaptureDevice> device_;
};

}  // namespace sdk
