/*
 * Describes the preview's gravity and whether its session runs, and turns off touches so views
 * beneath it receive them.
 */
#include "platform/sdk/CaptureVideoPreviewLayer.h"

namespace sdk {

CaptureVideoPreviewLayer::CaptureVideoPreviewLayer(std::shared_ptr<CaptureSession> session)
    : session_(std::move(session)) {
  setUserInteractionEnabled(false);
}

std::string CaptureVideoPreviewLayer::describeProperties() const {
  std::string out = ui::View::describeProperties();
  switch (gravity_) {
    case VideoGravity::ResizeAspect:
      out += " gravity=aspect";
      break;
    case VideoGravity::ResizeAspectFill:
      out += " gravity=aspectFill";
      break;
    case VideoGravity::Resize:
      out += " gravity=resize";
      break;
  }
  // A layer without a session reads as stopped.
  out += session_ && session_->isRunning() ? " running" : " stopped";
  return out;
}

}  // namespace sdk
