/*
 * Holds stations column by column: Builder::add appends each row's numbers and flags to parallel
 * vectors, copies name, address and picture path into one text arena addressed by offset and
 * length, and interns the other short fields as indices into a shared string list. Each text name
 * is also folded for search into one buffer, ended by a marker byte, with its start recorded per
 * row. finish() builds the pin grid from located rows and hands the table over, after which the
 * builder needs clear() before another add(). record() and coordinate() read a row back; search()
 * finds rows by folded name.
 */
#include "stations/StationTable.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/Text.h"

namespace velmorta {

namespace {

// Ends each folded name; UTF-8 never holds this byte, so a folded needle never matches across it.
constexpr char kNameEnd = '\xFF';

}  // namespace

StationTable::Builder::Builder(std::size_t expectedRows) : expectedRows_(expectedRows) {
  clear();
}

void StationTable::Builder::clear() {
  table_ = std::make_unique<StationTable>();
  sharedIndex_.clear();
  // Index 0 holds the empty string, so a missing or empty field finds it and costs no new entry;
  // the first other value gets index 1.
  table_->shared_.emplace_back();  // 0: missing or empty
  sharedIndex_.emplace(table_->shared_.front(), 0);
  StationTable& t = *table_;
  const std::size_t n = expectedRows_;
  for (auto* v : {&t.latitude_, &t.longitude_}) v->reserve(n);
  for (auto* v : {&t.stationId_, &t.star_}) v->reserve(n);
  t.flags_.reserve(n);
  for (auto* v : {&t.name_, &t.location_, &t.picturePath_}) v->reserve(n);
  for (auto* v : {&t.pileCount_, &t.acCount_, &t.dcCount_, &t.companyBelong_, &t.operate_,
                  &t.alert_, &t.timeStart_, &t.timeEnd_, &t.foldedStart_}) {
    v->reserve(n);
  }
  // A name, an address and a picture path; the folded name. Beyond that the texts grow.
  t.arena_.reserve(n * 48);
  t.folded_.reserve(n * 24);
}

// Returns the existing index of a repeated value, such as the same operator on many rows, or
// appends it; either way the row stores only a 32-bit index.
std::uint32_t StationTable::Builder::shared(std::string_view value) {
  auto found = sharedIndex_.find(value);
  if (found != sharedIndex_.end()) return found->second;
  const auto index = static_cast<std::uint32_t>(table_->shared_.size());
  table_->shared_.emplace_back(value);
  sharedIndex_.emplace(table_->shared_.back(), index);
  return index;
}

void StationTable::Builder::add(const Row& row) {
  StationTable& t = *table_;
  // On overflow the row gets a default TextRef and nothing is appended to the arena.
  auto keep = [&t](std::string_view s) {
    // Offsets are 32-bit; an answer that large is cut off at the body cap long before.
    if (t.arena_.size() + s.size() > std::numeric_limits<std::uint32_t>::max()) return TextRef{};
    TextRef ref{static_cast<std::uint32_t>(t.arena_.size()), static_cast<std::uint32_t>(s.size())};
    t.arena_.append(s);
    return ref;
  };
  t.latitude_.push_back(row.latitude);
  t.longitude_.push_back(row.longitude);
  t.stationId_.push_back(row.stationId);
  t.star_.push_back(row.star);
  t.flags_.push_back(
      static_cast<std::uint8_t>((row.nameIsText ? kNameIsText : 0) | (row.located ? kLocated : 0)));
  t.name_.push_back(keep(row.name));
  t.location_.push_back(keep(row.location));
  t.picturePath_.push_back(keep(row.picturePath));
  t.pileCount_.push_back(shared(row.pileCount));
  t.acCount_.push_back(shared(row.acCount));
  t.dcCount_.push_back(shared(row.dcCount));
  t.companyBelong_.push_back(shared(row.companyBelong));
  t.operate_.push_back(shared(row.operate));
  t.alert_.push_back(shared(row.alert));
  t.timeStart_.push_back(shared(row.timeStart));
  t.timeEnd_.push_back(shared(row.timeEnd));
  // The clamp keeps the cast defined for a very large buffer, and foldedStart_ stays
  // non-decreasing, as the binary search in search() needs.
  t.foldedStart_.push_back(static_cast<std::uint32_t>(
      std::min<std::size_t>(t.folded_.size(), std::numeric_limits<std::uint32_t>::max())));
  // A name that was not a JSON string gets only the end marker, an empty entry that no non-empty
  // needle matches.
  if (row.nameIsText) foundation::appendFoldedForSearch(row.name, t.folded_);
  t.folded_.push_back(kNameEnd);
}

std::shared_ptr<const StationTable> StationTable::Builder::finish() {
  StationTable& t = *table_;
  std::vector<sdk::PinGrid::Pin> pins;
  pins.reserve(t.size());
  for (std::size_t row = 0; row < t.size(); ++row) {
    // Each pin keeps its row number, so a pin leads back to record() and coordinate() of the same
    // row.
    if (t.flags_[row] & kLocated) {
      pins.push_back({sdk::mapPointForCoordinate({t.latitude_[row], t.longitude_[row]}),
                      static_cast<std::uint32_t>(row)});
    }
  }
  t.pins_ = std::make_shared<const sdk::PinGrid>(std::move(pins));
  // Moving table_ out leaves the builder with no table; add() must not run again before clear().
  sharedIndex_.clear();
  return std::move(table_);
}

// The tree path reads each item through MapModel::getDict and copies it into a Row, so both
// decoders feed the same add(); PICTURE_PATH is taken raw because record() builds the URL from the
// stored path.
std::shared_ptr<const StationTable> StationTable::fromItems(const foundation::Json& items) {
  const auto& all = foundation::array(items).items();
  Builder builder(all.size());
  MapModel model;
  for (const foundation::Json& item : all) {
    model.getDict(item);
    const std::string picturePath = foundation::text(foundation::object(item)["PICTURE_PATH"]);
    Row row;
    row.name = model.stationsName;
    row.nameIsText = foundation::object(item)["STATION_NAME"].isString();
    row.location = model.location;
    row.picturePath = picturePath;
    row.pileCount = model.pileCount;
    row.acCount = model.ac_count;
    row.dcCount = model.dc_count;
    row.companyBelong = model.companyBelong;
    row.operate = model.operate;
    row.alert = model.alert;
    row.timeStart = model.timeStart;
    row.timeEnd = model.timeEnd;
    row.latitude = model.latitude;
    row.longitude = model.longitude;
    row.located = model.located;
    row.stationId = model.stationId;
    row.star = model.star;
    builder.add(row);
  }
  return builder.finish();
}

MapModel StationTable::record(std::size_t row) const {
  MapModel m;
  m.stationsName = std::string(text(name_[row]));
  m.location = std::string(text(location_[row]));
  m.latitude = latitude_[row];
  m.longitude = longitude_[row];
  m.pileCount = shared_[pileCount_[row]];
  m.stationId = stationId_[row];
  m.companyBelong = shared_[companyBelong_[row]];
  m.picturePath = MapModel::pictureURL(text(picturePath_[row]));
  m.operate = shared_[operate_[row]];
  m.alert = shared_[alert_[row]];
  m.ac_count = shared_[acCount_[row]];
  m.dc_count = shared_[dcCount_[row]];
  m.timeStart = shared_[timeStart_[row]];
  m.timeEnd = shared_[timeEnd_[row]];
  m.star = star_[row];
  m.located = flags_[row] & kLocated;
  return m;
}

std::optional<sdk::Coordinate> StationTable::coordinate(std::size_t row) const {
  if (!(flags_[row] & kLocated)) return std::nullopt;
  return sdk::Coordinate{latitude_[row], longitude_[row]};
}

// Each row is reported once, in row order. Example: starts {0, 5, 9} and a hit at 6: upper_bound
// finds 9, so row 1, and the scan resumes at 9, skipping later hits inside row 1.
std::vector<std::uint32_t> StationTable::search(std::string_view text) const {
  std::vector<std::uint32_t> rows;
  const std::string needle = foundation::foldForSearch(text);
  if (needle.empty()) return rows;
  const std::string_view haystack = folded_;
  std::size_t from = 0;
  for (;;) {
    const std::size_t hit = haystack.find(needle, from);
    if (hit == std::string_view::npos) break;
    const auto next = std::upper_bound(foldedStart_.begin(), foldedStart_.end(), hit);
    const auto row = static_cast<std::uint32_t>(next - foldedStart_.begin() - 1);
    rows.push_back(row);
    // The last row has no next start, so the scan stops there.
    if (next == foldedStart_.end()) break;
    from = *next;
  }
  return rows;
}

// Counts reserved capacity rather than size, and each shared string's own buffer, to report what
// the table actually holds.
std::size_t StationTable::memoryUsed() const {
  auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  std::size_t total = bytes(latitude_) + bytes(longitude_) + bytes(stationId_) + bytes(star_) +
                      bytes(flags_) + bytes(name_) + bytes(location_) + bytes(picturePath_) +
                      bytes(pileCount_) + bytes(acCount_) + bytes(dcCount_) +
                      bytes(companyBelong_) + bytes(operate_) + bytes(alert_) + bytes(timeStart_) +
                      bytes(timeEnd_) + arena_.capacity() + folded_.capacity() +
                      bytes(foldedStart_);
  for (const std::string& s : shared_) total += sizeof(s) + s.capacity();
  if (pins_) total += pins_->size() * sizeof(sdk::PinGrid::Pin);
  return total;
}

}  // namespace velmorta
