#pragma once

#include <string>

namespace velmorta {

// The rule for a pay password typed on this phone: exactly six ASCII digits, the form the coin
// payment asks for.
class PayPassword {
 public:
  static bool isValid(const std::string& text);

  static constexpr int kLength = 6;
};

}  // namespace velmorta
