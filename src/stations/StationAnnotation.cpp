#include "stations/StationAnnotation.h"

namespace velmorta {

StationAnnotation::StationAnnotation(std::shared_ptr<const StationTable> stations,
                                     std::uint32_t row)
    : stations_(std::move(stations)), row_(row) {
  const MapModel record = stations_->record(row_);
  setCoordinate({record.latitude, record.longitude});
  setTitle(record.stationsName);
  setSubtitle(record.location);
}

}  // namespace velmorta
