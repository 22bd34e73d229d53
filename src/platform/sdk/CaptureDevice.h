#pragma once

#include <memory>
#include <string>

namespace sdk {

enum class MediaType { Video, Audio };
enum class TorchMode { Off, On, Auto };

// The phone's camera. There is one: every caller gets the same device, and its torch stays as
// it was left. What the phone offers (a camera at all, the user's permission, a torch, whether
// locking succeeds) is set by the harness.
class CaptureDevice {
 public:
  struct Conditions {
    bool hasCamera = true;
    bool accessDenied = false;
    bool hasTorch = true;
    bool lockFails = false;
  };

  // The camera for video; none for audio or on a phone without a camera.
  static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(MediaType type);

  bool hasTorch() const;
  // False, with `error` set, when the phone refuses the lock.
  bool lockForConfiguration(std::string* error = nullptr);
  void unlockForConfiguration() { locked_ = false; }
  bool isLockedForConfiguration() const { return locked_; }
  TorchMode torchMode() const { return torchMode_; }
  // Takes effect only while locked and with a torch; otherwise it is logged and ignored (the
  // phone would refuse it).
  void setTorchMode(TorchMode mode);

  // Harness.
  static void setConditions(const Conditions& conditions);
  static const Conditions& conditions();
  // The torch of the phone's camera, whoever holds it.
  static TorchMode currentTorchMode();
  // Default conditions and a fresh camera with its torch off.
  static void reset();

  CaptureDevice() = default;

 private:
  bool locked_ = false;
  TorchMode torchMode_ = TorchMode::Off;
};

}  // namespace sdk
