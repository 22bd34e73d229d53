/*
 * Turns the comments answer into CommentModel values. listFromData walks the array and has
 * getCommentModelDic fill each new element in place, so the list keeps the answer's order and
 * holds only its object items.
 */
#include "stations/CommentModel.h"

namespace velmorta {

std::vector<CommentModel> CommentModel::listFromData(const foundation::Json& data) {
  std::vector<CommentModel> comments;
  for (const auto& item : foundation::array(data).items()) {
    if (!item.isObject()) continue;
    comments.emplace_back().getCommentModelDic(item);
  }
  return comments;
}

void CommentModel::getCommentModelDic(const foundation::Json& dic) {
  const foundation::Json& comment = foundation::object(dic);
  content = foundation::text(comment["COMMENT_CONTENT"]);
  commitTime = foundation::text(comment["COMMIT_TIME"]);
  starCount = foundation::text(comment["STAR_COUNT"]);
  userId = foundation::text(comment["USER_ID"]);
}

}  // namespace velmorta
