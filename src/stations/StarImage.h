#pragma once

#include <cstdint>
#include <string>

namespace velmorta {

// The picture of a station's star rating: "三颗星", "四颗星" or "五颗星" for 3, 4 or 5 stars, ""
// for any other rating (there is no picture for it).
std::string starImageName(std::int64_t stars);

}  // namespace velmorta
