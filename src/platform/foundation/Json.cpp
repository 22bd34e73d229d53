/*
 * Parses JSON text into an immutable value type, then reads it, compares it and writes it back
 * out. Bools, integers, doubles and null sit inline in a Json, while strings, arrays and objects
 * sit in a shared const Node, so copies share one tree. Parsing first uses a thread-local simdjson
 * parser. Only when that parser reports a number error does a nlohmann SAX pass rebuild the tree,
 * turning integers beyond 64 bits into doubles and keeping the same depth limit. Object lookups
 * return the last duplicate key, scanning small objects and binary-searching a sorted index on
 * large ones; the free readers convert across types without depending on the process locale.
 */
#include "platform/foundation/Json.h"

#include <locale.h>
#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

namespace foundation {

// The heap part of a string, array or object. It is held only through shared_ptr<const Node>, so
// it never changes after construction and the index built here always matches the members.
struct Json::Node {
  using Value = std::variant<std::string, std::vector<Json>, std::vector<Json::Member>>;
  explicit Node(Value v) : value(std::move(v)) {
    // Only objects get an index; strings and arrays leave sortedIndex empty.
    if (auto* members = std::get_if<std::vector<Member>>(&value)) buildIndex(*members);
  }

  // Large objects get a key index so lookups stay logarithmic; small ones are scanned.
  static constexpr std::size_t kIndexThreshold = 16;
  void buildIndex(const std::vector<Member>& members) {
    // An empty sortedIndex tells findMember to scan. For example, 16 members get no index, while
    // 17 get an index of 17 positions.
    if (members.size() <= kIndexThreshold) return;
    sortedIndex.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) sortedIndex[i] = i;
    // Stable, so among equal keys the last one in the document sorts last.
    std::stable_sort(sortedIndex.begin(), sortedIndex.end(), [&](std::size_t a, std::size_t b) {
      return members[a].first < members[b].first;
    });
  }

  Value value;
  // Positions into the member vector, ordered by key; empty for small objects.
  std::vector<std::size_t> sortedIndex;
};

namespace {

// These function-local statics live for the whole program, so accessors can return a const
// reference even when the type does not match.
const Json& nullValue() {
  static const Json value;
  return value;
}

const std::string& emptyString() {
  static const std::string value;
  return value;
}

const std::vector<Json>& emptyItems() {
  static const std::vector<Json> value;
  return value;
}

const std::vector<Json::Member>& emptyMembers() {
  static const std::vector<Json::Member> value;
  return value;
}

// A duplicated key reads as its last occurrence, as in most JSON readers.
const Json* findMember(const Json::Node& node, std::string_view key) {
  // Callers pass only object nodes (they check isObject or equal types first); std::get would
  // throw otherwise.
  const auto& members = std::get<std::vector<Json::Member>>(node.value);
  if (node.sortedIndex.empty()) {
    // Scanning from the back makes the last occurrence of a duplicated key win.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
      if (it->first == key) return &it->second;
    }
    return nullptr;
  }
  // upper_bound finds the first key greater than the wanted one, and the entry just before it is
  // the last of the equal keys. For example, with keys a,b,b,c it lands on c, and stepping back
  // gives the later b.
  auto it = std::upper_bound(
      node.sortedIndex.begin(), node.sortedIndex.end(), key,
      [&](std::string_view k, std::size_t index) { return k < members[index].first; });
  // Every key sorts after the wanted one, so the key is absent.
  if (it == node.sortedIndex.begin()) return nullptr;
  const auto& member = members[*(it - 1)];
  return member.first == key ? &member.second : nullptr;
}

// --- parsing -----------------------------------------------------------------------------------

Json fromSimdjson(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  // Converts recursively; the parser's depth limit has already bounded how deep this can go.
  switch (e.type()) {
    case element_type::ARRAY: {
      // value_unsafe is used because type() has already fixed which accessor succeeds.
      simdjson::dom::array a = e.get_array().value_unsafe();
      std::vector<Json> items;
      items.reserve(a.size());
      for (simdjson::dom::element item : a) items.push_back(fromSimdjson(item));
      return Json::array(std::move(items));
    }
    case element_type::OBJECT: {
      simdjson::dom::object o = e.get_object().value_unsafe();
      std::vector<Json::Member> members;
      members.reserve(o.size());
      for (simdjson::dom::key_value_pair field : o) {
        // Keys and strings are copied out because simdjson's views point into the parser's buffer,
        // which the next parse on this thread reuses.
        members.emplace_back(std::string(field.key), fromSimdjson(field.value));
      }
      return Json::object(std::move(members));
    }
    case element_type::INT64:
      return Json(e.get_int64().value_unsafe());
    case element_type::UINT64:
      // Only values above the int64 range come here.
      return Json(static_cast<double>(e.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
      return Json(e.get_double().value_unsafe());
    case element_type::STRING:
      return Json(std::string(e.get_string().value_unsafe()));
    case element_type::BOOL:
      return Json(e.get_bool().value_unsafe());
    // Null breaks out to the default-constructed Json, whose type is Null.
    case element_type::NULL_VALUE:
      break;
  }
  return Json();
}

// The fast parser refuses documents nested deeper than this (the document itself counts as one
// level); the fallback stops at the same point.
constexpr std::size_t kMaxNesting = simdjson::DEFAULT_MAX_DEPTH - 1;

// Builds the document straight from the slower reader's events, so a document nested too deeply
// is refused at the level where it goes too deep instead of after a whole tree was built.
class FallbackBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
 public:
  // Set only when a value completes with no container open, which is the document's root.
  std::optional<Json> result;
  // Separates the depth refusal from any other parse error, so the caller can report it as one.
  bool tooDeep = false;

  bool null() override { return add(Json()); }
  bool boolean(bool value) override { return add(Json(value)); }
  bool number_integer(number_integer_t value) override {
    return add(Json(static_cast<std::int64_t>(value)));
  }
  bool number_unsigned(number_unsigned_t value) override {
    // Integers that fit int64 stay integers; only larger ones become doubles, as in the UINT64
    // case of fromSimdjson.
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return add(Json(static_cast<std::int64_t>(value)));
    }
    return add(Json(static_cast<double>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
  bool string(string_t& value) override { return add(Json(std::move(value))); }
  // Returning false makes sax_parse stop and return false.
  bool binary(binary_t&) override { return false; }  // not in JSON text
  bool start_object(std::size_t) override { return open(true); }
  bool key(string_t& value) override {
    // The key waits in the top frame until add() moves it into members along with its value.
    stack_.back().key = std::move(value);
    return true;
  }
  bool end_object() override {
    // The frame is moved out before it is popped, so its contents survive to become the new value.
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    return add(Json::object(std::move(frame.members)));
  }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    return add(Json::array(std::move(frame.items)));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Frame {
    bool object = false;
    std::string key;
    std::vector<Json> items;
    std::vector<Json::Member> members;
  };

  bool open(bool object) {
    // The stack holds one frame per open container. Once kMaxNesting are open, one more opening
    // sets tooDeep and stops the parse.
    if (stack_.size() >= kMaxNesting) {
      tooDeep = true;
      return false;
    }
    stack_.push_back(Frame{object, {}, {}, {}});
    return true;
  }
  bool add(Json value) {
    // A scalar, or a container that has just closed, with no open parent becomes the result.
    if (stack_.empty()) {
      result = std::move(value);
    } else if (Frame& top = stack_.back(); top.object) {
      top.members.emplace_back(std::move(top.key), std::move(value));
    } else {
      top.items.push_back(std::move(value));
    }
    return true;
  }

  std::vector<Frame> stack_;
};

// The fast parser rejects integers beyond 64 bits; such documents are valid JSON, so they are
// parsed again by a slower reader that turns those integers into doubles. Member order matters to
// us, hence the ordered variant.
std::optional<Json> parseWithBigNumbers(std::string_view text, bool& tooDeep) {
  FallbackBuilder builder;
  // Success needs both a clean parse and a root value.
  if (nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder) && builder.result) {
    return std::move(builder.result);
  }
  tooDeep = builder.tooDeep;
  return std::nullopt;
}

simdjson::dom::parser& threadParser() {
  // One parser per thread, so workers reuse its buffers without locking; fromSimdjson copies
  // everything out before the next parse can overwrite them.
  thread_local simdjson::dom::parser parser;
  return parser;
}

std::optional<Json> parseImpl(std::string_view text, bool padded, std::string* error) {
  // JSON has no place for a NUL byte, but the fast parser takes one as the end of a document
  // whose root is a number, accepting "2\0garbage" as 2.
  if (text.find('\0') != std::string_view::npos) {
    if (error) *error = "a NUL byte in the document";
    return std::nullopt;
  }
  // The third argument asks simdjson to copy the text into a padded buffer; it is skipped only
  // when the caller guarantees padding behind the text, as HttpClient's body does.
  auto result = threadParser().parse(text.data(), text.size(), !padded);
  if (result.error() == simdjson::SUCCESS) return fromSimdjson(result.value_unsafe());
  auto why = result.error();
  // Only number errors get the slower retry; every other failure is final.
  if (why == simdjson::NUMBER_ERROR) {
    bool tooDeep = false;
    if (auto json = parseWithBigNumbers(text, tooDeep)) return json;
    // A depth refusal from the fallback is reported with simdjson's depth message, so both paths
    // give the same error.
    if (tooDeep) why = simdjson::DEPTH_ERROR;
  }
  if (error) *error = simdjson::error_message(why);
  return std::nullopt;
}

// --- numbers -----------------------------------------------------------------------------------

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The span of the leading decimal number of `s` after optional white space, or empty.
std::string_view leadingNumber(std::string_view s, bool withFraction, std::size_t* end = nullptr) {
  // For example, "  -12.5e3x" with fractions gives the span "-12.5e3", and *end is 9, the index of
  // x.
  std::size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (withFraction && i < s.size() && s[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < s.size() && isDigit(s[j])) ++j, ++fraction;
    // Both ".5" and "5." count as numbers; a lone "." does not.
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  // A sign with no digits, or no digits at all, yields an empty span.
  if (digits == 0) return {};
  if (withFraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // An exponent is taken only when it has a digit, so "1e" gives "1".
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) ++j;
      i = j;
    }
  }
  if (end) *end = i;
  return s.substr(start, i - start);
}

}  // namespace

// Reads no fraction: "12.9" gives 12, and text with no leading number gives 0.
std::int64_t integerOfString(std::string_view s) {
  std::string_view digits = leadingNumber(s, false);
  if (digits.empty()) return 0;
  bool negative = digits.front() == '-';
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  // Accumulate towards the sign so that the int64 minimum is reachable; clamp on overflow.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (char c : digits) {
    int d = c - '0';
    if (negative) {
      // For example, "-9223372036854775808" reaches exactly the int64 minimum, because the last
      // step checks -922337203685477580 against (kMin+8)/10, which is equal, so it is not below; a
      // further digit clamps.
      if (value < (kMin + d) / 10) return kMin;
      value = value * 10 - d;
    } else {
      // For example, "9223372036854775808" stops at its last digit, since 922337203685477580 >
      // (kMax-8)/10 = 922337203685477579, and the function returns kMax.
      if (value > (kMax - d) / 10) return kMax;
      value = value * 10 + d;
    }
  }
  return value;
}

double numberOfString(std::string_view s) {
  std::string_view span = leadingNumber(s, true);
  if (span.empty()) return 0;
  // from_chars rejects a leading plus, so the plus is dropped first.
  if (span.front() == '+') span.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] = std::from_chars(span.data(), span.data() + span.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Like strtod: overflow gives an infinity, underflow zero. strtod itself is not used because
    // it follows the process locale's decimal separator.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string copy(span);
    value = strtod_l(copy.c_str(), nullptr, cLocale);
  }
  (void)ptr;
  return value;
}

std::int64_t integerOfDouble(double d) {
  // NaN gives 0; in-range values truncate toward zero, so -2.7 gives -2.
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable; anything at or above it does not fit.
  if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

// to_chars without a format writes the shortest text that reads back to the same double, such as
// 0.1 giving "0.1" and 2.0 giving "2"; 64 bytes hold any such text.
std::string textOfDouble(double d) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  (void)ec;
  return std::string(buffer, end);
}

namespace {

// --- serialisation -----------------------------------------------------------------------------

void dumpString(std::string_view s, std::string& out) {
  // Bytes of 0x80 and above are copied unchanged, so UTF-8 passes through; only quote, backslash
  // and control bytes are escaped.
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out.push_back(kHex[(c >> 4) & 0xF]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void dumpValue(const Json& v, std::string& out) {
  switch (v.type()) {
    case Json::Type::Null:
      out += "null";
      break;
    case Json::Type::Bool:
      out += v.asBool() ? "true" : "false";
      break;
    case Json::Type::Integer:
      out += std::to_string(v.asInteger());
      break;
    case Json::Type::Double: {
      double d = v.asDouble();
      if (!std::isfinite(d)) {
        out += "null";  // JSON has no NaN or infinity
        break;
      }
      std::string s = textOfDouble(d);
      // Keep a whole double a double when it is read back.
      if (s.find_first_of(".e") == std::string::npos) s += ".0";
      out += s;
      break;
    }
    case Json::Type::String:
      dumpString(v.asString(), out);
      break;
    case Json::Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        dumpValue(item, out);
      }
      out.push_back(']');
      break;
    }
    case Json::Type::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, value] : v.members()) {
        if (!first) out.push_back(',');
        first = false;
        dumpString(key, out);
        out.push_back(':');
        dumpValue(value, out);
      }
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

// --- Json --------------------------------------------------------------------------------------

Json::Json() = default;
// Scalars live inline in scalar_ with no allocation; only strings, arrays and objects allocate a
// Node.
Json::Json(bool b) : scalarType_(Type::Bool) {
  scalar_.b = b;
}
Json::Json(std::int64_t i) : scalarType_(Type::Integer) {
  scalar_.i = i;
}
Json::Json(double d) : scalarType_(Type::Double) {
  scalar_.d = d;
}
Json::Json(std::string s)
    : node_(std::make_shared<const Node>(
          Node::Value(std::in_place_type<std::string>, std::move(s)))) {}

Json Json::array(std::vector<Json> items) {
  return Json(std::make_shared<const Node>(
      Node::Value(std::in_place_type<std::vector<Json>>, std::move(items))));
}

Json Json::object(std::vector<Member> members) {
  return Json(std::make_shared<const Node>(
      Node::Value(std::in_place_type<std::vector<Member>>, std::move(members))));
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
  return parseImpl(text, false, error);
}

std::optional<Json> Json::parsePadded(std::string_view text, std::string* error) {
  return parseImpl(text, true, error);
}

Json::Type Json::type() const {
  if (!node_) return scalarType_;
  // The indexes follow the order of Node::Value: string, array, then members.
  switch (node_->value.index()) {
    case 0:
      return Type::String;
    case 1:
      return Type::Array;
    default:
      return Type::Object;
  }
}

// The as-readers never convert: a value of another type reads as false, 0 or empty.
bool Json::asBool() const {
  return !node_ && scalarType_ == Type::Bool && scalar_.b;
}

std::int64_t Json::asInteger() const {
  return !node_ && scalarType_ == Type::Integer ? scalar_.i : 0;
}

double Json::asDouble() const {
  return !node_ && scalarType_ == Type::Double ? scalar_.d : 0.0;
}

const std::string& Json::asString() const {
  const std::string* s = node_ ? std::get_if<std::string>(&node_->value) : nullptr;
  return s ? *s : emptyString();
}

const std::vector<Json>& Json::items() const {
  const auto* items = node_ ? std::get_if<std::vector<Json>>(&node_->value) : nullptr;
  return items ? *items : emptyItems();
}

const std::vector<Json::Member>& Json::members() const {
  const auto* members = node_ ? std::get_if<std::vector<Member>>(&node_->value) : nullptr;
  return members ? *members : emptyMembers();
}

const Json& Json::operator[](std::string_view key) const {
  // A lookup on a non-object, or a missing key, returns the shared null, so chained lookups never
  // fail.
  if (!isObject()) return nullValue();
  const Json* found = findMember(*node_, key);
  return found ? *found : nullValue();
}

const Json& Json::operator[](std::size_t index) const {
  const auto& all = items();
  // A non-array has no items, so every index on it gives null.
  return index < all.size() ? all[index] : nullValue();
}

bool Json::has(std::string_view key) const {
  return isObject() && findMember(*node_, key);
}

std::size_t Json::size() const {
  if (isArray()) return items().size();
  if (isObject()) return members().size();
  return 0;
}

std::string Json::dump() const {
  std::string out;
  dumpValue(*this, out);
  return out;
}

// Builds a new object and leaves this one untouched. It replaces the last occurrence of the key,
// which is the one lookups see, or appends the key. On a non-object the result is a one-member
// object.
Json Json::with(std::string_view key, Json value) const {
  std::vector<Member> copy = members();
  auto it =
      std::find_if(copy.rbegin(), copy.rend(), [&](const Member& m) { return m.first == key; });
  if (it != copy.rend()) {
    it->second = std::move(value);
  } else {
    copy.emplace_back(std::string(key), std::move(value));
  }
  return object(std::move(copy));
}

bool Json::operator==(const Json& other) const {
  // Two values sharing one node are equal without a walk.
  if (node_ && node_ == other.node_) return true;
  Type a = type(), b = other.type();
  if (isNumber() && other.isNumber()) {
    // Two integers compare exactly, which keeps the precision a double would lose above 2^53;
    // mixed numbers compare as doubles, so 2 equals 2.0.
    if (a == Type::Integer && b == Type::Integer) return asInteger() == other.asInteger();
    return number(*this) == number(other);
  }
  if (a != b) return false;
  switch (a) {
    case Type::Null:
      return true;
    case Type::Bool:
      return asBool() == other.asBool();
    case Type::String:
      return asString() == other.asString();
    case Type::Array:
      return items() == other.items();
    case Type::Object: {
      // Member order is ignored, so {"a":1,"b":2} equals {"b":2,"a":1.0}. Each key is compared
      // through its last occurrence on both sides.
      if (size() != other.size()) return false;
      for (const auto& [key, value] : members()) {
        const Json* theirs = findMember(*other.node_, key);
        if (!theirs || !(*theirs == (*this)[key])) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

// --- checked readers ---------------------------------------------------------------------------

std::string text(const Json& v) {
  // Bools read as "1" or "0"; null, arrays and objects read as empty.
  switch (v.type()) {
    case Json::Type::String:
      return v.asString();
    case Json::Type::Integer:
      return std::to_string(v.asInteger());
    case Json::Type::Double:
      return textOfDouble(v.asDouble());
    case Json::Type::Bool:
      return v.asBool() ? "1" : "0";
    default:
      return "";
  }
}

std::int64_t integer(const Json& v) {
  switch (v.type()) {
    case Json::Type::Integer:
      return v.asInteger();
    case Json::Type::Double:
      // Out-of-range doubles clamp, so 1e300 gives the int64 maximum.
      return integerOfDouble(v.asDouble());
    case Json::Type::Bool:
      return v.asBool() ? 1 : 0;
    case Json::Type::String:
      // Reads only the leading integer, so "42abc" gives 42.
      return integerOfString(v.asString());
    default:
      return 0;
  }
}

double number(const Json& v) {
  switch (v.type()) {
    case Json::Type::Integer:
      return static_cast<double>(v.asInteger());
    case Json::Type::Double:
      return v.asDouble();
    case Json::Type::Bool:
      return v.asBool() ? 1.0 : 0.0;
    case Json::Type::String:
      // Surrounding text is tolerated, so " 3.5 kg" gives 3.5.
      return numberOfString(v.asString());
    default:
      return 0.0;
  }
}

const Json& object(const Json& v) {
  // A shared empty object lets callers chain reads on whatever they were given.
  static const Json empty = Json::object();
  return v.isObject() ? v : empty;
}

const Json& array(const Json& v) {
  static const Json empty = Json::array();
  return v.isArray() ? v : empty;
}

bool has(const Json& v, std::string_view key) {
  return v.has(key);
}

bool isNumeric(const Json& v) {
  if (v.isNumber()) return true;
  // A numeric string counts only if it holds nothing but the number and white space.
  return v.isString() && isNumericString(v.asString());
}

bool isNumericString(std::string_view s) {
  std::size_t end = 0;
  // For example, "12 " is numeric, "12a" is not, and "" is not because it has no digits.
  if (leadingNumber(s, true, &end).empty()) return false;
  while (end < s.size() && isSpace(s[end])) ++end;
  return end == s.size();
}

}  // namespace foundation
