#include "stations/StationDecoder.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace velmorta {

namespace {

namespace od = simdjson::ondemand;

// The keys a station row reads, in the order of Key.
enum Key {
  kName,
  kLocation,
  kLatitude,
  kLongitude,
  kPileCount,
  kStationId,
  kCompanyBelong,
  kPicturePath,
  kOperators,
  kAlert,
  kAcCount,
  kDcCount,
  kOpenTimeStart,
  kOpenTimeEnd,
  kStar,
  kKeyCount,
  kOtherKey = kKeyCount,
};

constexpr std::array<std::string_view, kKeyCount> kKeys = {
    "STATION_NAME", "LOCATION",       "LATITUDE",        "LONGITUDE",     "PILE_COUNT",
    "STATION_ID",   "COMPANY_BELONG", "PICTURE_PATH",    "OPERATORS",     "ALERT",
    "AC_COUNT",     "DC_COUNT",       "OPEN_TIME_START", "OPEN_TIME_END", "START"};

Key keyOf(std::string_view key) {
  for (int k = 0; k < kKeyCount; ++k) {
    if (kKeys[k].size() == key.size() && std::memcmp(kKeys[k].data(), key.data(), key.size()) == 0)
      return static_cast<Key>(k);
  }
  return kOtherKey;
}

// One value as read from the document, before a record rule turns it into text or a number.
struct Scalar {
  enum Kind { Other, String, Integer, Double, Bool } kind = Other;
  std::string_view string;
  std::int64_t integer = 0;
  double number = 0;
  bool boolean = false;
};

std::string_view trimmedToken(std::string_view raw) {
  while (!raw.empty() &&
         (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\n' || raw.back() == '\r')) {
    raw.remove_suffix(1);
  }
  return raw;
}

// Up to this many characters a number has at most as many digits as simdjson reads exactly.
constexpr std::size_t kExactDigits = 19;

// An integer beyond 64 bits, which the generic reader turns into a double.
bool isBigInteger(std::string_view raw) {
  if (!raw.empty() && raw.front() == '-') raw.remove_prefix(1);
  if (raw.empty() || (raw.front() == '0' && raw.size() > 1)) return false;
  for (char c : raw) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

simdjson::error_code read(od::value value, Scalar& out) {
  od::json_type type;
  if (auto error = value.type().get(type)) return error;
  out = Scalar{};
  switch (type) {
    case od::json_type::string:
      out.kind = Scalar::String;
      return value.get_string().get(out.string);
    case od::json_type::number: {
      const std::string_view raw = trimmedToken(value.raw_json_token());
      od::number number;
      if (auto error = value.get_number().get(number)) {
        if (!isBigInteger(raw)) return error;
        out.kind = Scalar::Double;
        out.number = foundation::numberOfString(raw);
        return simdjson::SUCCESS;
      }
      if (number.get_number_type() == od::number_type::signed_integer) {
        out.kind = Scalar::Integer;
        out.integer = number.get_int64();
      } else {
        // Unsigned integers come here only above the signed range, as doubles in the tree too.
        // The simdjson of Debian 12 reads a decimal with more digits than kExactDigits as 0;
        // such a number is read as the tree reads it.
        out.kind = Scalar::Double;
        out.number =
            raw.size() > kExactDigits ? foundation::numberOfString(raw) : number.as_double();
      }
      return simdjson::SUCCESS;
    }
    case od::json_type::boolean:
      out.kind = Scalar::Bool;
      return value.get_bool().get(out.boolean);
    default:
      // null, arrays and objects: skipped by the iteration, read as nothing.
      return simdjson::SUCCESS;
  }
}

// text() of the value; numbers are written into `buffer`.
std::string_view textOf(const Scalar& v, std::array<char, 40>& buffer) {
  switch (v.kind) {
    case Scalar::String:
      return v.string;
    case Scalar::Integer: {
      auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v.integer).ptr;
      return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
    }
    case Scalar::Double: {
      auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v.number).ptr;
      return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
    }
    case Scalar::Bool:
      return v.boolean ? "1" : "0";
    case Scalar::Other:
      break;
  }
  return {};
}

std::int64_t integerOf(const Scalar& v) {
  switch (v.kind) {
    case Scalar::Integer:
      return v.integer;
    case Scalar::Double:
      return foundation::integerOfDouble(v.number);
    case Scalar::Bool:
      return v.boolean ? 1 : 0;
    case Scalar::String:
      return foundation::integerOfString(v.string);
    case Scalar::Other:
      break;
  }
  return 0;
}

double numberOf(const Scalar& v) {
  switch (v.kind) {
    case Scalar::Integer:
      return static_cast<double>(v.integer);
    case Scalar::Double:
      return v.number;
    case Scalar::Bool:
      return v.boolean ? 1.0 : 0.0;
    case Scalar::String:
      return foundation::numberOfString(v.string);
    case Scalar::Other:
      break;
  }
  return 0;
}

bool isCoordinatePart(const Scalar& v) {
  return v.kind == Scalar::Integer || v.kind == Scalar::Double ||
         (v.kind == Scalar::String && foundation::isNumericString(v.string));
}

// A key is compared where it stands in the body unless it holds an escape: the answer's keys
// never do, and unescaping every one would copy most of the body once more.
simdjson::error_code keyOf(od::field& field, Key& out) {
  const char* const start = field.key().raw();
  const char* end = start;
  // Stage one has found the closing quote, so the scan ends there at the latest.
  while (*end != '"' && *end != '\\') ++end;
  if (*end == '"') {
    out = keyOf(std::string_view(start, static_cast<std::size_t>(end - start)));
    return simdjson::SUCCESS;
  }
  std::string_view key;
  if (auto error = field.unescaped_key().get(key)) return error;
  out = keyOf(key);
  return simdjson::SUCCESS;
}

simdjson::error_code readStation(od::object item, StationTable::Builder& builder) {
  std::array<Scalar, kKeyCount> values;
  for (auto element : item) {
    od::field field;
    if (auto error = std::move(element).get(field)) return error;
    Key k = kOtherKey;
    if (auto error = keyOf(field, k)) return error;
    if (k == kOtherKey) continue;
    if (auto error = read(field.value(), values[k])) return error;
  }
  std::array<std::array<char, 40>, kKeyCount> buffers;
  auto text = [&](Key k) { return textOf(values[k], buffers[k]); };
  StationTable::Row row;
  row.name = text(kName);
  row.nameIsText = values[kName].kind == Scalar::String;
  row.location = text(kLocation);
  row.picturePath = text(kPicturePath);
  row.pileCount = text(kPileCount);
  row.acCount = text(kAcCount);
  row.dcCount = text(kDcCount);
  row.companyBelong = text(kCompanyBelong);
  row.operate = text(kOperators);
  row.alert = text(kAlert);
  row.timeStart = text(kOpenTimeStart);
  row.timeEnd = text(kOpenTimeEnd);
  row.latitude = numberOf(values[kLatitude]);
  row.longitude = numberOf(values[kLongitude]);
  row.located = isCoordinatePart(values[kLatitude]) && isCoordinatePart(values[kLongitude]) &&
                sdk::isValidCoordinate({row.latitude, row.longitude});
  row.stationId = integerOf(values[kStationId]);
  row.star = integerOf(values[kStar]);
  builder.add(row);
  return simdjson::SUCCESS;
}

simdjson::error_code readStations(od::value data, StationTable::Builder& builder) {
  builder.clear();
  od::json_type type;
  if (auto error = data.type().get(type)) return error;
  if (type != od::json_type::array) return simdjson::SUCCESS;  // no stations
  od::array items;
  if (auto error = data.get_array().get(items)) return error;
  for (auto element : items) {
    od::value item;
    if (auto error = element.get(item)) return error;
    od::json_type itemType;
    if (auto error = item.type().get(itemType)) return error;
    if (itemType != od::json_type::object) {
      builder.add({});  // a record with nothing filled in, as from an empty dictionary
      continue;
    }
    od::object station;
    if (auto error = item.get_object().get(station)) return error;
    if (auto error = readStation(station, builder)) return error;
  }
  return simdjson::SUCCESS;
}

// Any other member of the answer, small as they are, as a generic value.
simdjson::error_code readMember(od::value value, std::optional<foundation::Json>& out) {
  od::json_type type;
  if (auto error = value.type().get(type)) return error;
  std::string_view raw;
  simdjson::error_code error = simdjson::SUCCESS;
  if (type == od::json_type::object) {
    od::object object;
    error = value.get_object().get(object);
    if (!error) error = object.raw_json().get(raw);
  } else if (type == od::json_type::array) {
    od::array array;
    error = value.get_array().get(array);
    if (!error) error = array.raw_json().get(raw);
  } else {
    raw = value.raw_json_token();
    // The token is taken as it stands; the value still has to be a valid one.
    if (type == od::json_type::string) {
      std::string_view ignored;
      error = value.get_string().get(ignored);
    }
  }
  if (error) return error;
  out = foundation::Json::parse(raw);
  return out ? simdjson::SUCCESS : simdjson::TAPE_ERROR;
}

// Every appearance of the map page decodes the whole answer again: the parser of the last answer
// is kept, so its buffers (several times the body) are not grown and faulted in afresh each time.
// One parser is kept for the whole process, whichever request worker decodes next: the workers
// take turns, and a parser kept by each of them would hold those buffers several times over. A
// decode that finds it taken (two at once) uses a parser of its own; a parser that grew past
// kKeptParserCapacity is let go after its answer.
class ParserLease {
 public:
  explicit ParserLease(std::size_t bodySize) {
    if (bodySize <= StationDecoder::kKeptParserCapacity) {
      std::lock_guard lock(keptMutex());
      parser_ = std::move(kept());
    }
    if (!parser_) parser_ = std::make_unique<od::parser>();
  }
  ~ParserLease() {
    if (parser_->capacity() > StationDecoder::kKeptParserCapacity) return;
    std::lock_guard lock(keptMutex());
    if (!kept()) kept() = std::move(parser_);
  }
  ParserLease(const ParserLease&) = delete;
  ParserLease& operator=(const ParserLease&) = delete;
  od::parser& parser() { return *parser_; }

 private:
  static std::unique_ptr<od::parser>& kept() {
    static std::unique_ptr<od::parser> parser;
    return parser;
  }
  static std::mutex& keptMutex() {
    static std::mutex mutex;
    return mutex;
  }
  std::unique_ptr<od::parser> parser_;
};

std::optional<StationDecoder::Result> decodePadded(std::string_view body, std::size_t capacity,
                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<StationDecoder::Result> {
    if (error) *error = why;
    return std::nullopt;
  };
  ParserLease lease(body.size());
  od::parser& parser = lease.parser();
  od::document document;
  if (auto e = parser.iterate(body.data(), body.size(), capacity).get(document)) {
    return fail(simdjson::error_message(e));
  }
  od::object root;
  if (document.get_object().get(root)) return fail("answer is not a JSON object");
  // About 350 bytes a station; the estimate only sizes the storage.
  StationTable::Builder builder(body.size() / 320);
  std::vector<foundation::Json::Member> members;
  for (auto field : root) {
    std::string_view key;
    if (auto e = field.unescaped_key().get(key)) return fail(simdjson::error_message(e));
    std::string name(key);
    od::value value;
    if (auto e = field.value().get(value)) return fail(simdjson::error_message(e));
    if (name == "data") {
      if (auto e = readStations(value, builder)) return fail(simdjson::error_message(e));
      continue;
    }
    std::optional<foundation::Json> member;
    if (auto e = readMember(value, member)) return fail(simdjson::error_message(e));
    members.emplace_back(std::move(name), std::move(*member));
  }
  const char* rest = nullptr;
  if (!document.current_location().get(rest)) return fail("trailing content after the answer");
  return StationDecoder::Result{foundation::Json::object(std::move(members)), builder.finish()};
}

std::string_view withoutByteOrderMark(std::string_view body) {
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  return body;
}

}  // namespace

std::optional<StationDecoder::Result> StationDecoder::decode(std::string_view body,
                                                             std::size_t readableBeyond,
                                                             std::string* error) {
  if (readableBeyond >= simdjson::SIMDJSON_PADDING) {
    return decodePadded(body, body.size() + readableBeyond, error);
  }
  const simdjson::padded_string padded(body);
  return decodePadded({padded.data(), padded.size()}, padded.size() + simdjson::SIMDJSON_PADDING,
                      error);
}

std::optional<StationDecoder::Result> StationDecoder::decode(const std::uint8_t* data,
                                                             std::size_t size) {
  return decode({reinterpret_cast<const char*>(data), size});
}

std::optional<foundation::Json> StationDecoder::decodeAnswer(
    const std::string& body, std::string& error, std::shared_ptr<const StationTable>& stations) {
  const std::string_view text = withoutByteOrderMark(body);
  const std::size_t readableBeyond = body.capacity() - body.size();
  if (text.size() < kTypedDecodeThreshold) {
    auto json = readableBeyond >= foundation::Json::kParsePadding
                    ? foundation::Json::parsePadded(text, &error)
                    : foundation::Json::parse(text, &error);
    if (!json) return std::nullopt;
    if (!json->isObject()) {
      error = "answer is not a JSON object";
      return std::nullopt;
    }
    stations = StationTable::fromItems((*json)["data"]);
    return json;
  }
  auto result = decode(text, readableBeyond, &error);
  if (!result) return std::nullopt;
  stations = std::move(result->stations);
  return std::move(result->envelope);
}

}  // namespace velmorta
