/*
 * Builds a pin from a coordinate, a title and a subtitle, moving the two strings into the members.
 */
#include "platform/sdk/PointAnnotation.h"

#include <utility>

namespace sdk {

PointAnnotation::PointAnnotation(Coordinate coordinate, std::string title, std::string subtitle)
    : coordinate_(coordinate), title_(std::move(title)), subtitle_(std::move(subtitle)) {}

}  // namespace sdk
