#pragma once

namespace sdk {

enum class VideoOrientation { Portrait = 1, PortraitUpsideDown, LandscapeRight, LandscapeLeft };

// The link between the camera and an output or preview: it carries the picture's orientation.
class CaptureConnection {
 public:
  VideoOrientation videoOrientation() const { return orientation_; }
  void setVideoOrientation(VideoOrientation orientation) { orientation_ = orientation; }

 private:
  VideoOrientation orientation_ = VideoOrientation::Portrait;
};

}  // namespace sdk
