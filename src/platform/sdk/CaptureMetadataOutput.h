#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/sdk/CaptureConnection.h"
#include "platform/sdk/CaptureDevice.h"
#include "platform/sdk/CaptureMetadataOutputObjectsDelegate.h"
#include "platform/sdk/MetadataObject.h"
#include "platform/ui/Geometry.h"

namespace sdk {

class CaptureSession;

// Reports the machine-readable codes the camera reads, of the types asked for, to its delegate
// on its queue. Make it with std::make_shared.
class CaptureMetadataOutput : public std::enable_shared_from_this<CaptureMetadataOutput> {
 public:
  CaptureMetadataOutput() = default;
  CaptureMetadataOutput(const CaptureMetadataOutput&) = delete;
  CaptureMetadataOutput& operator=(const CaptureMetadataOutput&) = delete;

  // The delegate is held weakly; its calls are posted to `queue`.
  void setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate,
                                  foundation::DispatchQueue& queue);
  std::shared_ptr<CaptureMetadataOutputObjectsDelegate> metadataObjectsDelegate() const {
    return delegate_.lock();
  }

  // Codes of other types are not reported; none set: nothing is.
  const std::vector<MetadataObjectType>& metadataObjectTypes() const { return types_; }
  void setMetadataObjectTypes(std::vector<MetadataObjectType> types) { types_ = std::move(types); }
  // Normalised to the picture (0..1 on both axes); (0, 0, 1, 1) by default. Recorded; the
  // stand-in's codes have no position in the picture, so it filters nothing.
  ui::Rect rectOfInterest() const { return rectOfInterest_; }
  void setRectOfInterest(const ui::Rect& rect) { rectOfInterest_ = rect; }
  // The output's connection for video (never none, so its orientation can always be set).
  std::shared_ptr<CaptureConnection> connectionWithMediaType(MediaType type) const;

  // The session this output was added to, if it still exists.
  std::shared_ptr<CaptureSession> session() const { return session_.lock(); }

 private:
  friend class CaptureSession;
  // Posts the codes of the wanted types to the delegate, which gets them only if the session is
  // still running when the call comes. Returns whether anything was posted.
  bool deliver(const std::vector<MetadataObject>& objects);

  std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate_;
  foundation::DispatchQueue* queue_ = nullptr;
  std::vector<MetadataObjectType> types_;
  ui::Rect rectOfInterest_{0, 0, 1, 1};
  std::shared_ptr<CaptureConnection> connection_ = std::make_shared<CaptureConnection>();
  std::weak_ptr<CaptureSession> session_;
};

}  // namespace sdk
