#pragma once

#include <string>

#include "platform/sdk/Annotation.h"

namespace sdk {

// A plain pin: a coordinate with a title and a subtitle. The map reads the coordinate when the
// annotation is added; to move a pin, remove it and add it again.
class PointAnnotation : public Annotation {
 public:
  PointAnnotation() = default;
  PointAnnotation(Coordinate coordinate, std::string title, std::string subtitle = {});

  void setCoordinate(Coordinate coordinate) { coordinate_ = coordinate; }
  void setTitle(std::string title) { title_ = std::move(title); }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

  // Annotation
  Coordinate coordinate() const override { return coordinate_; }
  std::string title() const override { return title_; }
  std::string subtitle() const override { return subtitle_; }

 private:
  Coordinate coordinate_;
  std::string title_;
  std::string subtitle_;
};

}  // namespace sdk
