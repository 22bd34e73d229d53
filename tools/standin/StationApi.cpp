/*
 * Answers the station routes: the map and list of stations, a station's detail, a user's
 * favourites, comments and news. Each handler reads its fields from the form and refuses when one
 * is missing or names an unknown user or station. Otherwise it reads or changes the shared store
 * and wraps the store's records in a success answer. Lists are paged through window, which never
 * fails on bad bounds. The full map answer keeps the generated stations' serialised records in
 * generatedRecords_ and reuses them on later calls.
 */
#include "StationApi.h"

#include <algorithm>

namespace velmorta::standin {

using nlohmann::json;

namespace {

constexpr std::int64_t kMaxPageSize = 100;
constexpr std::int64_t kMaxPage = 1000000;
constexpr size_t kMaxCommentBytes = 1500;

constexpr std::string_view kUnknownStation = "电站不存在";

// A window [start, start + limit) of `count` items; a missing or bad bound falls back to the
// whole list from the start, a large one is cut to the page cap.
std::pair<size_t, size_t> window(std::optional<std::int64_t> start,
                                 std::optional<std::int64_t> limit, size_t count) {
  // A negative start becomes 0, and a start past the end becomes `count`, which gives an empty
  // page rather than an error.
  size_t from = static_cast<size_t>(
      std::clamp<std::int64_t>(start.value_or(0), 0, static_cast<std::int64_t>(count)));
  // A missing or negative limit takes the full cap of 100; a limit of 0 gives an empty page.
  std::int64_t size = limit && *limit >= 0 ? std::min(*limit, kMaxPageSize) : kMaxPageSize;
  // E.g. start 5, limit 3 and count 6 give [5, 6): the end never passes count.
  return {from, std::min(count, from + static_cast<size_t>(size))};
}

}  // namespace

StationApi::StationApi(ServiceState& state) : state_(state) {}

void StationApi::addRoutes(RouteTable& routes) {
  routes.emplace_back("/getStationsListNEWAPP.ajax",
                      [this](const Form& form) { return getStationsList(form); });
  addHandlers(routes, *this,
              {
                  {"/getStationInfoNEWAPP.ajax", &StationApi::getStationInfo},
                  {"/addCollectionRecordAPP.ajax", &StationApi::addCollectionRecord},
                  {"/deleteCollectionAPP.ajax", &StationApi::deleteCollection},
                  {"/getMyCollectionsAPP.ajax", &StationApi::getMyCollections},
                  {"/getCommentsByStationAPP.ajax", &StationApi::getCommentsByStation},
                  {"/addCommentNEWAPP.ajax", &StationApi::addComment},
                  {"/getAllnewsForcarAPP.ajax", &StationApi::getAllnewsForcar},
              });
}

Reply StationApi::getStationsList(const Form& form) {
  auto latitude = form.number("latitude");
  auto longitude = form.number("longitude");
  // Without a position the map wants every station; with one the list wants the nearest first,
  // a page at a time.
  if (!latitude || !longitude) return allStations();
  std::vector<const Station*> stations;
  for (const Station& station : state_.store.stations()) stations.push_back(&station);
  // Stable, so stations at the same distance keep the store's order; distances are recomputed at
  // each comparison.
  std::stable_sort(stations.begin(), stations.end(), [&](const Station* a, const Station* b) {
    return distanceMetres(*latitude, *longitude, a->latitude, a->longitude) <
           distanceMetres(*latitude, *longitude, b->latitude, b->longitude);
  });
  // Rows default to 10 and pages to 1. Both are clamped, so page 1000000 with 100 rows still gives
  // an int64 start of 99999900.
  std::int64_t row = std::clamp<std::int64_t>(form.integer("row").value_or(10), 1, kMaxPageSize);
  std::int64_t page = std::clamp<std::int64_t>(form.integer("page").value_or(1), 1, kMaxPage);
  // Page 3 of 10 rows asks for items 20 to 29 of the sorted list.
  auto [from, to] = window((page - 1) * row, row, stations.size());
  stations = std::vector<const Station*>(stations.begin() + static_cast<std::ptrdiff_t>(from),
                                         stations.begin() + static_cast<std::ptrdiff_t>(to));
  json data = json::array();
  for (const Station* station : stations) data.push_back(state_.store.stationRecord(*station));
  return success({{"data", data}});
}

// The generated stations (all behind the sample ones) never change: their records are serialised
// once and spliced in behind the sample stations' records, which are made afresh each time since
// their pile counts follow the charges.
Reply StationApi::allStations() {
  const std::vector<Station>& stations = state_.store.stations();
  // Walks back over the trailing stations that carry generated counts; this relies on
  // addGeneratedStations appending them after every sample station.
  std::size_t firstGenerated = stations.size();
  while (firstGenerated > 0 && stations[firstGenerated - 1].generatedCounts) --firstGenerated;
  json data = json::array();
  for (std::size_t i = 0; i < firstGenerated; ++i) {
    data.push_back(state_.store.stationRecord(stations[i]));
  }
  if (firstGenerated == stations.size()) return success({{"data", data}});

  auto serialise = [](const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
  };
  // Filled on the first call only and never rebuilt, so later changes to generated stations would
  // not show in this answer.
  if (generatedRecords_.empty()) {
    for (std::size_t i = firstGenerated; i < stations.size(); ++i) {
      if (i > firstGenerated) generatedRecords_ += ',';
      generatedRecords_ += serialise(state_.store.stationRecord(stations[i]));
    }
  }
  // Builds the answer text by hand. The sample records' array loses its closing ']' and gains a
  // comma when it is not empty. Then come the cached records, then "],", then the envelope without
  // its opening '{'. With records a and b and cached g, this gives {"data":[a,b,g],"msg":...}.
  std::string records = serialise(data);  // "[...]"
  records.pop_back();
  if (!data.empty()) records += ',';
  const std::string envelope = serialise(success());  // {"msg":...}
  std::string body;
  body.reserve(records.size() + generatedRecords_.size() + envelope.size() + 16);
  body.append("{\"data\":").append(records).append(generatedRecords_).append("],");
  body.append(envelope, 1);
  // Service::handle sends a Reply that carries a body as it is, without serialising the answer
  // again.
  return Reply(std::move(body), "success");
}

json StationApi::getStationInfo(const Form& form) {
  auto stationId = form.integer("stationId");
  if (!stationId) return refusal(kMissingFields);
  Station* station = state_.store.station(*stationId);
  if (!station) return refusal(kUnknownStation);
  // The detail is open to visitors: an empty or unknown userId only means "not a favourite".
  const User* user = state_.store.user(form.text("userId").value_or(""));
  bool favourite = user && std::find(user->favourites.begin(), user->favourites.end(),
                                     station->id) != user->favourites.end();
  json comments = json::array();
  for (const Comment& comment : station->comments)
    comments.push_back(Store::commentRecord(comment));
  // The detail record goes out as a one-element array; ifConllected is 1 or 0.
  return success({{"stationInfo", json::array({state_.store.stationDetailRecord(*station)})},
                  {"timeList", Store::tariffList(*station)},
                  {"commentList", comments},
                  {"ifConllected", favourite ? 1 : 0}});
}

json StationApi::addCollectionRecord(const Form& form) {
  auto phone = form.required("userId");
  auto stationId = form.integer("stationId");
  if (!phone || !stationId) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  // The station must exist before it is added, but deleteCollection does not check it.
  if (!state_.store.station(*stationId)) return refusal(kUnknownStation);
  // Adding a station twice leaves a single entry and still succeeds.
  if (std::find(user->favourites.begin(), user->favourites.end(), *stationId) ==
      user->favourites.end()) {
    user->favourites.push_back(*stationId);
  }
  return success();
}

json StationApi::deleteCollection(const Form& form) {
  auto phone = form.required("userId");
  auto stationId = form.integer("stationId");
  if (!phone || !stationId) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  // Removes every copy of the id, and succeeds even when the station was not a favourite.
  std::erase(user->favourites, *stationId);
  return success();
}

json StationApi::getMyCollections(const Form& form) {
  auto phone = form.required("userId");
  if (!phone) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  // Pages over the stored ids, then skips ids whose station is gone, so a page may hold fewer than
  // `limit` records.
  auto [from, to] = window(form.integer("start"), form.integer("limit"), user->favourites.size());
  json data = json::array();
  for (size_t i = from; i < to; ++i) {
    if (const Station* station = state_.store.station(user->favourites[i])) {
      data.push_back(state_.store.favouriteRecord(*station));
    }
  }
  return success({{"data", data}});
}

json StationApi::getCommentsByStation(const Form& form) {
  auto stationId = form.integer("stationId");
  if (!stationId) return refusal(kMissingFields);
  const Station* station = state_.store.station(*stationId);
  if (!station) return refusal(kUnknownStation);
  // Every level is answered with all comments: the app only ever asks for "TOTAL".
  auto [from, to] = window(form.integer("start"), form.integer("limit"), station->comments.size());
  json data = json::array();
  // Comments are kept latest first, so start 0 gives the newest.
  for (size_t i = from; i < to; ++i) data.push_back(Store::commentRecord(station->comments[i]));
  return success({{"data", data}});
}

json StationApi::addComment(const Form& form) {
  auto phone = form.required("userId");
  auto stationId = form.integer("stationId");
  auto content = form.required("commentContent");
  auto stars = form.integer("starCount");
  // The checks run in this order: missing fields, unknown user, unknown station, stars outside 1
  // to 5, content over 1500 bytes.
  if (!phone || !stationId || !content || !stars) return refusal(kMissingFields);
  if (!state_.store.user(*phone)) return refusal(kUnknownUser);
  Station* station = state_.store.station(*stationId);
  if (!station) return refusal(kUnknownStation);
  if (*stars < 1 || *stars > 5) return refusal("评分须为1到5颗星");
  if (content->size() > kMaxCommentBytes) return refusal("评论内容过长");
  // Inserting at the front keeps the latest-first order that readComments sets up. The author
  // appears only as a masked phone, and the time comes from the service clock, so tests can set
  // it.
  station->comments.insert(station->comments.begin(),
                           {maskedPhone(*phone), static_cast<int>(*stars), *content,
                            localTimeText(state_.clock(), "%Y-%m-%d %H:%M")});
  return success();
}

json StationApi::getAllnewsForcar(const Form&) {
  return success({{"data", state_.store.news()}});
}

}  // namespace velmorta::standin
