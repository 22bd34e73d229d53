#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace velmorta {

// One comment on a station, as an item of the comments answer ("data") carries it. Values are
// kept as received (numbers in their text form); an absent key leaves its field empty.
class CommentModel {
 public:
  // The comments of a "data" value in its order: none when it is no array, and an item that is
  // no object is skipped.
  static std::vector<CommentModel> listFromData(const foundation::Json& data);
  // Replaces every field from the comment; a value that is not an object empties them all.
  void getCommentModelDic(const foundation::Json& dic);

  std::string content;     // "COMMENT_CONTENT", the text
  std::string commitTime;  // "COMMIT_TIME", when it was written, as a display text
  std::string starCount;   // "STAR_COUNT", "1" to "5"
  std::string userId;      // "USER_ID", the author as the service names them

  bool operator==(const CommentModel& other) const = default;
};

}  // namespace velmorta
