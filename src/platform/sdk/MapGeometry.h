#pragma once

namespace sdk {

// A position on the earth in degrees (WGS-84 as the map uses it).
struct Coordinate {
  double latitude = 0;
  double longitude = 0;

  bool operator==(const Coordinate& other) const = default;
};

// What the map and the location services report before they know a position.
inline constexpr Coordinate kInvalidCoordinate{-180, -180};

// Finite, latitude within [-90, 90] and longitude within [-180, 180].
bool isValidCoordinate(Coordinate coordinate);

// A point on the flat Web Mercator world, kMapWorldSize points wide and high, x growing east and
// y growing south from the top left corner (180° W, 85.05° N).
struct MapPoint {
  double x = 0;
  double y = 0;

  bool operator==(const MapPoint& other) const = default;
};

struct MapSize {
  double width = 0;
  double height = 0;

  bool operator==(const MapSize& other) const = default;
};

struct MapRect {
  MapPoint origin;
  MapSize size;

  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  // Edges included: a pin exactly on the border of the region counts as inside.
  bool contains(MapPoint p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  MapRect insetBy(double dx, double dy) const {
    return {{origin.x + dx, origin.y + dy}, {size.width - 2 * dx, size.height - 2 * dy}};
  }

  bool operator==(const MapRect& other) const = default;
};

struct CoordinateSpan {
  double latitudeDelta = 0;
  double longitudeDelta = 0;
};

// A centre and the extent around it.
struct CoordinateRegion {
  Coordinate center;
  CoordinateSpan span;
};

inline constexpr double kMapWorldSize = 268435456.0;  // 2^28
inline constexpr double kEarthRadius = 6378137.0;     // metres
// The Mercator projection stops here; higher latitudes are drawn on the edge.
inline constexpr double kMaxMercatorLatitude = 85.05112877980659;

// Latitudes beyond the Mercator limit land on the top or bottom edge; longitudes outside
// [-180, 180) are wrapped around the earth.
MapPoint mapPointForCoordinate(Coordinate coordinate);
Coordinate coordinateForMapPoint(MapPoint point);

// The great-circle distance in metres between two map points (on a sphere of kEarthRadius).
double metersBetweenMapPoints(MapPoint a, MapPoint b);

}  // namespace sdk
