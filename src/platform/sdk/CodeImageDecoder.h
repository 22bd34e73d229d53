#pragma once

#include <string>
#include <vector>

#include "platform/sdk/MetadataObject.h"

namespace sdk {

// Reads the codes the camera would report (EAN-13, EAN-8, Code 128, QR) from a picture file: the
// simulator and the demo "scan" a photo of a pile's code through it.
class CodeImageDecoder {
 public:
  // Pictures above this many pixels are refused rather than decoded.
  static constexpr long long kMaxPixels = 40LL * 1000 * 1000;

  // The codes in a PNG file, in the order the reader finds them; none when it holds none. When
  // the file cannot be read (missing, not a PNG, too large) the result is empty and `error` says
  // why.
  static std::vector<MetadataObject> decodeFile(const std::string& path,
                                                std::string* error = nullptr);
};

}  // namespace sdk
