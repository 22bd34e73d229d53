#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// A read-only JSON value. Copies share the same immutable tree, so an answer can be handed around
// by value at the cost of a reference count. Lookups never throw: a missing key or an index past
// the end gives a null value.
class Json {
 public:
  enum class Type { Null, Bool, Integer, Double, String, Array, Object };
  using Member = std::pair<std::string, Json>;

  Json();  // null
  Json(std::nullptr_t) : Json() {}
  Json(bool b);
  Json(int i) : Json(static_cast<std::int64_t>(i)) {}
  Json(std::int64_t i);
  Json(double d);
  Json(const char* s) : Json(std::string(s)) {}
  Json(std::string s);
  Json(std::string_view s) : Json(std::string(s)) {}

  static Json array(std::vector<Json> items = {});
  static Json object(std::vector<Member> members = {});

  // Parses a whole document. Returns nothing (and sets `error`) on malformed input.
  static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
  // The same, without copying the text first: at least kParsePadding readable bytes must follow
  // `text` in memory (for example spare capacity of the string that holds it).
  static constexpr std::size_t kParsePadding = 64;
  static std::optional<Json> parsePadded(std::string_view text, std::string* error = nullptr);

  Type type() const;
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // Raw access; each gives the type's empty value when the type differs.
  bool asBool() const;
  std::int64_t asInteger() const;
  double asDouble() const;
  const std::string& asString() const;
  const std::vector<Json>& items() const;      // array elements
  const std::vector<Member>& members() const;  // object members, in document order

  const Json& operator[](std::string_view key) const;
  const Json& operator[](std::size_t index) const;
  bool has(std::string_view key) const;
  std::size_t size() const;  // elements or members; 0 otherwise

  // Compact serialisation (UTF-8, keys in member order).
  std::string dump() const;

  // Returns a copy of this object with `key` set (added at the end, or replaced in place).
  Json with(std::string_view key, Json value) const;

  bool operator==(const Json& other) const;

  struct Node;

 private:
  explicit Json(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  // Strings, arrays and objects live in a shared node; null, booleans and numbers are held inline
  // so that the many small values of a large answer cost no allocation.
  std::shared_ptr<const Node> node_;
  Type scalarType_ = Type::Null;
  union {
    bool b;
    std::int64_t i;
    double d;
  } scalar_{};
};

// Checked readers, the way the phone platform formats and converts values. None of them throws.
// text: a string as is; integers in decimal; other numbers in shortest round-trip form without a
// trailing ".0"; true/false as "1"/"0"; null, missing, arrays and objects as "".
std::string text(const Json& v);
// integer/number: a number (integer clamped), or the leading decimal number of a string ("12abc" is
// 12), else 0. "nan", "inf" and hex are not numbers.
std::int64_t integer(const Json& v);
double number(const Json& v);
// The value if it has that type, else an empty one.
const Json& object(const Json& v);
const Json& array(const Json& v);
bool has(const Json& v, std::string_view key);
// Whether a string value holds a decimal number, or the value is a number.
bool isNumeric(const Json& v);

// The same rules for values that a typed decoder reads straight from a document, so that its
// records equal those filled through the helpers above.
std::string textOfDouble(double d);                // text() of a double
std::int64_t integerOfDouble(double d);            // integer() of a double: clamped, nan is 0
std::int64_t integerOfString(std::string_view s);  // integer() of a string
double numberOfString(std::string_view s);         // number() of a string
bool isNumericString(std::string_view s);          // isNumeric() of a string

}  // namespace foundation
