#pragma once

#include <optional>
#include <string>

#include "platform/sdk/Annotation.h"
#include "platform/sdk/Location.h"

namespace sdk {

// The map's annotation for the user's own position. Its coordinate is kInvalidCoordinate until
// the map gets its first fix.
class UserLocation : public Annotation {
 public:
  // The title the map gives its user-location pin.
  static constexpr const char* kDefaultTitle = "当前位置";

  std::optional<Location> location() const { return location_; }
  // The direction the phone points to, in degrees from north; none before a heading report.
  std::optional<double> heading() const { return heading_; }
  // Whether the map is getting position updates (it shows the user's position).
  bool isUpdating() const { return updating_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

  // Annotation
  Coordinate coordinate() const override;
  std::string title() const override { return title_; }
  std::string subtitle() const override { return subtitle_; }

 private:
  friend class MapView;
  std::optional<Location> location_;
  std::optional<double> heading_;
  bool updating_ = false;
  std::string title_ = kDefaultTitle;
  std::string subtitle_;
};

}  // namespace sdk
