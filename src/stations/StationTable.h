#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/sdk/MapGeometry.h"
#include "platform/sdk/PinGrid.h"
#include "stations/MapModel.h"

namespace velmorta {

// Every station of one station answer, in answer order, compact enough for a whole country:
// numbers in flat arrays, names, addresses and picture paths in one text arena, the values that
// stations repeat (operator, opening times, pile counts, notices) stored once and shared, the
// names once more folded for the search, and the located stations as pins sorted into the map's
// grid. Made off the main thread, read-only afterwards. A row reads as the MapModel that getDict
// fills from the same item.
class StationTable {
 public:
  // The values of one item as the record rules read them (texts as text() gives them).
  struct Row {
    std::string_view name;    // "STATION_NAME"
    bool nameIsText = false;  // the name was a string (only those are searched)
    std::string_view location;
    std::string_view picturePath;  // the answer's path, without the picture server
    std::string_view pileCount, acCount, dcCount;
    std::string_view companyBelong, operate, alert, timeStart, timeEnd;
    double latitude = 0, longitude = 0;
    bool located = false;
    std::int64_t stationId = 0, star = 0;
  };

  class Builder {
   public:
    // `expectedRows` only sizes the storage.
    explicit Builder(std::size_t expectedRows = 0);
    void add(const Row& row);
    // Forgets the rows added so far (a later "data" replaces an earlier one).
    void clear();
    // The table; the builder is spent.
    std::shared_ptr<const StationTable> finish();

   private:
    std::uint32_t shared(std::string_view value);
    std::unique_ptr<StationTable> table_;
    std::size_t expectedRows_;
    std::unordered_map<std::string_view, std::uint32_t> sharedIndex_;
  };

  // The items of a small answer, read through the checked helpers (MapModel::getDict).
  static std::shared_ptr<const StationTable> fromItems(const foundation::Json& items);

  std::size_t size() const { return stationId_.size(); }
  MapModel record(std::size_t row) const;
  std::string_view name(std::size_t row) const { return text(name_[row]); }
  std::string_view location(std::size_t row) const { return text(location_[row]); }
  // The station's place when it has one (see MapModel::located).
  std::optional<sdk::Coordinate> coordinate(std::size_t row) const;
  // Whether its pin is the coloured one ("COMPANY_BELONG" "Y").
  bool isCompanyStation(std::size_t row) const { return shared_[companyBelong_[row]] == "Y"; }
  const std::shared_ptr<const sdk::PinGrid>& pins() const { return pins_; }

  // The rows whose name, a text, contains `text` (see foundation::foldForSearch), in answer
  // order. An empty text finds nothing.
  std::vector<std::uint32_t> search(std::string_view text) const;

  // Bytes held, for the record of what an answer costs.
  std::size_t memoryUsed() const;

 private:
  struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  enum Flag : std::uint8_t { kNameIsText = 1, kLocated = 2 };
  std::string_view text(TextRef ref) const { return {arena_.data() + ref.offset, ref.length}; }

  std::vector<double> latitude_, longitude_;
  std::vector<std::int64_t> stationId_, star_;
  std::vector<std::uint8_t> flags_;
  std::vector<TextRef> name_, location_, picturePath_;
  std::vector<std::uint32_t> pileCount_, acCount_, dcCount_, companyBelong_, operate_, alert_,
      timeStart_, timeEnd_;  // indexes into shared_
  std::string arena_;
  std::deque<std::string> shared_;  // stable addresses: the builder's index points into them
  // Folded names, each followed by a byte that UTF-8 never holds, so no match spans two rows.
  std::string folded_;
  std::vector<std::uint32_t> foldedStart_;
  std::shared_ptr<const sdk::PinGrid> pins_;
};

}  // namespace velmorta
