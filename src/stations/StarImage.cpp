#include "stations/StarImage.h"

namespace velmorta {

std::string starImageName(std::int64_t stars) {
  switch (stars) {
    case 3:
      return "三颗星";
    case 4:
      return "四颗星";
    case 5:
      return "五颗星";
    default:
      return "";
  }
}

}  // namespace velmorta
