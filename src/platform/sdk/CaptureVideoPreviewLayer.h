#pragma once

#include <memory>

#include "platform/sdk/CaptureConnection.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/ui/View.h"

namespace sdk {

enum class VideoGravity { ResizeAspect, ResizeAspectFill, Resize };

// Shows a capture session's picture. A view that takes no touches (what lies under it gets them);
// it keeps its session alive.
class CaptureVideoPreviewLayer : public ui::View {
 public:
  explicit CaptureVideoPreviewLayer(std::shared_ptr<CaptureSession> session);
  std::string kind() const override { return "CaptureVideoPreviewLayer"; }

  const std::shared_ptr<CaptureSession>& session() const { return session_; }
  VideoGravity videoGravity() const { return gravity_; }
  void setVideoGravity(VideoGravity gravity) { gravity_ = gravity; }
  const std::shared_ptr<CaptureConnection>& connection() const { return connection_; }

  // ui::View
  std::string describeProperties() const override;

 private:
  std::shared_ptr<CaptureSession> session_;
  VideoGravity gravity_ = VideoGravity::ResizeAspect;
  std::shared_ptr<CaptureConnection> connection_ = std::make_shared<CaptureConnection>();
};

}  // namespace sdk
