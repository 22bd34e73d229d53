/*
 * Reads typed fields out of a decoded form and builds the success and refusal envelopes the routes
 * return. It also checks mobile numbers and pay passwords. The fields are copied into a multimap
 * with a transparent comparator, so lookups take a string_view without building a string.
 */
#include "Form.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace velmorta::standin {

using nlohmann::json;

namespace {

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

}  // namespace

Form::Form(std::multimap<std::string, std::string> fields)
    : fields_(fields.begin(), fields.end()) {}

// When a key is repeated, one of its values is returned.
std::optional<std::string> Form::text(std::string_view key) const {
  auto it = fields_.find(key);
  if (it == fields_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Form::required(std::string_view key) const {
  auto value = text(key);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> Form::integer(std::string_view key) const {
  auto value = text(key);
  if (!value) return std::nullopt;
  std::int64_t result = 0;
  const char* end = value->data() + value->size();
  auto [stop, error] = std::from_chars(value->data(), end, result);
  // from_chars accepts no leading whitespace or '+', and the whole text must be consumed, so
  // "12a", " 12" and values outside the int64 range are refused.
  if (error != std::errc() || stop != end || value->empty()) return std::nullopt;
  return result;
}

std::optional<double> Form::number(std::string_view key) const {
  auto value = text(key);
  if (!value || value->empty()) return std::nullopt;
  double result = 0;
  const char* end = value->data() + value->size();
  auto [stop, error] = std::from_chars(value->data(), end, result);
  // Infinity and NaN are refused as well.
  if (error != std::errc() || stop != end || !std::isfinite(result)) return std::nullopt;
  return result;
}

// Any "msg" or "success" key already in the payload is overwritten; refusal does the same.
json success(json payload) {
  payload["msg"] = "success";
  payload["success"] = 1;
  return payload;
}

json refusal(std::string_view msg, json payload) {
  payload["msg"] = msg;
  payload["success"] = 0;
  return payload;
}

bool isMobileNumber(std::string_view phone) {
  // Eleven digits, the first of them 1.
  return phone.size() == 11 && phone[0] == '1' && allDigits(phone);
}

bool isPayPassword(std::string_view password) {
  return password.size() == 6 && allDigits(password);
}

}  // namespace velmorta::standin
