#include "account/PayPassword.h"

#include <algorithm>

namespace velmorta {

bool PayPassword::isValid(const std::string& text) {
  // Byte-wise on purpose: a full-width digit or any other non-ASCII character is refused.
  return text.size() == kLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace velmorta
