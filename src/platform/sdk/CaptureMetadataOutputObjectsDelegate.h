#pragma once

#include <vector>

#include "platform/sdk/MetadataObject.h"

namespace sdk {

class CaptureConnection;
class CaptureMetadataOutput;

// Receives the codes a metadata output reads, on the queue given with the delegate.
class CaptureMetadataOutputObjectsDelegate {
 public:
  virtual ~CaptureMetadataOutputObjectsDelegate() = default;
  virtual void captureOutputDidOutputMetadataObjects(
      CaptureMetadataOutput& /*output*/, const std::vector<MetadataObject>& /*metadataObjects*/,
      CaptureConnection& /*connection*/) {}
};

}  // namespace sdk
