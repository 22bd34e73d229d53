#pragma once

#include <cstdint>
#include <string>

namespace velmorta {

// The picture of a station's star rating: "三颗星", "四颗星" or "五颗星" for 3, 4 or 5 stars, ""
// for any other rating (there is no picture for it).
std::string starImageName(std::int64_t stars);

// The picture of a rating given as a text, compared by that text (5 and "5" are the same rating,
// "5.0" and " 5" none): "一颗星" to "五颗星" for `fewest` up to 5 stars, "" for anything else.
std::string starImageName(const std::string& stars, int fewest);

}  // namespace velmorta
