#pragma once

#include <string>

#include "platform/sdk/MapGeometry.h"

namespace sdk {

// Something the map marks at a coordinate: a station pin, the user's own position. Annotations
// live in std::shared_ptr; the map holds the ones added to it.
class Annotation {
 public:
  virtual ~Annotation() = default;

  virtual Coordinate coordinate() const = 0;
  virtual std::string title() const { return {}; }
  virtual std::string subtitle() const { return {}; }
};

}  // namespace sdk
