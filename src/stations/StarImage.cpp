/*
 * Turns a star rating, given as a number or as its text, into a picture name, empty when the
 * rating has none.
 */
#include "stations/StarImage.h"

namespace velmorta {

namespace {

constexpr const char* kStarImages[] = {"一颗星", "两颗星", "三颗星", "四颗星", "五颗星"};
constexpr int kMostStars = 5;

}  // namespace

std::string starImageName(std::int64_t stars) {
  if (stars < 3 || stars > kMostStars) return "";
  return kStarImages[stars - 1];
}

std::string starImageName(const std::string& stars, int fewest) {
  // Raising fewest to at least 1 keeps count - 1 inside the five names.
  for (int count = fewest < 1 ? 1 : fewest; count <= kMostStars; ++count) {
    if (stars == std::to_string(count)) return kStarImages[count - 1];
  }
  return "";
}

}  // namespace velmorta
