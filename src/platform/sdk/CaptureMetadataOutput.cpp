/*
 * Filters what the camera reads down to the requested code types and posts what remains to the
 * delegate on its queue. When the post runs, it checks again that the output still exists, its
 * session still runs and that session still holds it.
 */
#include "platform/sdk/CaptureMetadataOutput.h"

#include <algorithm>

#include "platform/sdk/CaptureSession.h"

namespace sdk {

void CaptureMetadataOutput::setMetadataObjectsDelegate(
    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate,
    foundation::DispatchQueue& queue) {
  delegate_ = std::move(delegate);
  queue_ = &queue;
}

std::shared_ptr<CaptureConnection> CaptureMetadataOutput::connectionWithMediaType(
    MediaType type) const {
  return type == MediaType::Video ? connection_ : nullptr;
}

bool CaptureMetadataOutput::deliver(const std::vector<MetadataObject>& objects) {
  std::vector<MetadataObject> wanted;
  for (const auto& object : objects) {
    if (std::find(types_.begin(), types_.end(), object.type) != types_.end()) {
      wanted.push_back(object);
    }
  }
  // An empty frame is reported as such; a frame whose codes are all of unwanted types is not.
  if (wanted.empty() && !objects.empty()) return false;
  // A weak reference keeps a pending post from holding the output alive; an output destroyed
  // before the queue runs simply drops that frame.
  std::weak_ptr<CaptureMetadataOutput> weak = weak_from_this();
  // With no queue set, delivery falls back to the main queue.
  foundation::DispatchQueue& queue = queue_ ? *queue_ : foundation::mainQueue();
  queue.async([weak, wanted = std::move(wanted)] {
    auto self = weak.lock();
    if (!self) return;
    auto session = self->session();
    if (!session || !session->isRunning() || !session->hasOutput(*self)) return;
    if (auto d = self->metadataObjectsDelegate()) {
      d->captureOutputDidOutputMetadataObjects(*self, wanted, *self->connection_);
    }
  });
  return true;
}

}  // namespace sdk
