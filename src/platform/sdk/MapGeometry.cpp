/*
 * Converts between degrees and spherical Web Mercator world points, and measures the haversine
 * distance between two points after turning them back into coordinates.
 */
#include "platform/sdk/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdk {

namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees) {
  return degrees * kPi / 180.0;
}
double degrees(double radians) {
  return radians * 180.0 / kPi;
}

}  // namespace

bool isValidCoordinate(Coordinate c) {
  return std::isfinite(c.latitude) && std::isfinite(c.longitude) && c.latitude >= -90 &&
         c.latitude <= 90 && c.longitude >= -180 && c.longitude <= 180;
}

MapPoint mapPointForCoordinate(Coordinate c) {
  double longitude = c.longitude;
  // Wraps longitudes into [-180, 180); 190 gives fmod(370, 360) = 10, minus 180 = -170, and -190
  // gives fmod(-10, 360) = -10, plus 360 = 350, minus 180 = 170.
  if (longitude < -180 || longitude >= 180) {
    longitude = std::fmod(longitude + 180, 360);
    if (longitude < 0) longitude += 360;
    longitude -= 180;
  }
  // Clamping keeps sinLat below 1 so the logarithm stays finite; at the limit latitude y comes out
  // at about 0, the top edge.
  const double latitude = std::clamp(c.latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude);
  const double sinLat = std::sin(radians(latitude));
  const double x = (longitude + 180.0) / 360.0 * kMapWorldSize;
  const double y = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * kPi)) * kMapWorldSize;
  return {x, y};
}

Coordinate coordinateForMapPoint(MapPoint p) {
  const double longitude = p.x / kMapWorldSize * 360.0 - 180.0;
  const double latitude = degrees(std::atan(std::sinh(kPi * (1 - 2 * p.y / kMapWorldSize))));
  return {latitude, longitude};
}

double metersBetweenMapPoints(MapPoint a, MapPoint b) {
  const Coordinate from = coordinateForMapPoint(a);
  const Coordinate to = coordinateForMapPoint(b);
  const double lat1 = radians(from.latitude), lat2 = radians(to.latitude);
  const double dLat = lat2 - lat1;
  const double dLon = radians(to.longitude - from.longitude);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // min stops rounding from pushing the square root just above 1, where asin would return NaN.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace sdk
