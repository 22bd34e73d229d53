// The records users write to on the station pages: comments (CommentModel) and favourites
// (CollectModel), fed every value of any document, alone and as the lists the pages read.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "stations/CollectModel.h"
#include "stations/CommentModel.h"
#include "stations/StarImage.h"

using foundation::Json;

namespace {

std::vector<const std::string*> fields(const velmorta::CommentModel& comment) {
  return {&comment.content, &comment.commitTime, &comment.starCount, &comment.userId};
}

std::vector<const std::string*> fields(const velmorta::CollectModel& station) {
  return {&station.stationIdText, &station.stationName, &station.location, &station.operators,
          &station.openTimeStart, &station.pileCount,   &station.star};
}

bool isRating(const std::string& stars, int fewest) {
  for (int count = fewest; count <= 5; ++count) {
    if (stars == std::to_string(count)) return true;
  }
  return false;
}

// A list keeps exactly the objects of an array, in order, each read as a record alone.
template <class Model, class Fill>
void checkList(const Json& v, const std::vector<Model>& list, Fill fill) {
  std::vector<Model> expected;
  for (const Json& item : foundation::array(v).items()) {
    if (!item.isObject()) continue;
    fill(expected.emplace_back(), item);
  }
  FUZZ_CHECK(list == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const Json document = fuzzsupport::document(fuzzsupport::bytes(data, size));
  fuzzsupport::forEachValue(document, [](const Json& v) {
    auto fillComment = [](velmorta::CommentModel& c, const Json& j) { c.getCommentModelDic(j); };
    auto fillStation = [](velmorta::CollectModel& s, const Json& j) { s.getCollectModelDic(j); };
    auto fieldsOf = [](const auto& record) { return fields(record); };
    fuzzsupport::checkRecord<velmorta::CommentModel>(v, fillComment, fieldsOf);
    fuzzsupport::checkRecord<velmorta::CollectModel>(v, fillStation, fieldsOf);
    const auto comments = velmorta::CommentModel::listFromData(v);
    const auto favourites = velmorta::CollectModel::listFromData(v);
    checkList(v, comments, fillComment);
    checkList(v, favourites, fillStation);

    for (const auto& comment : comments) {
      FUZZ_CHECK(velmorta::starImageName(comment.starCount, 1).empty() ==
                 !isRating(comment.starCount, 1));
    }
    for (const auto& station : favourites) {
      FUZZ_CHECK(velmorta::starImageName(station.star, 3).empty() == !isRating(station.star, 3));
      // No id to send means no station to open.
      FUZZ_CHECK(!station.stationIdText.empty() || station.stationId == 0);
    }
  });
  return 0;
}
