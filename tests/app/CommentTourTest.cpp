// A comment written through `velmorta --script` against the stand-in service: typed key by key
// into the comment box, sent, and read back in the station's comments exactly as it was typed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/ui/UI.h"
#include "stations/EvaluateViewController.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

constexpr const char* kComment = "好😀 a&b=c";

class CommentTourTest : public StandinRoadFixture {};

TEST_F(CommentTourTest, ScriptedCommentWithAnEmojiReadsBackIntactInAllComments) {
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h->launch<AppDelegate>();
  std::ostringstream out, err;
  ScriptRunner runner(out, err);
  const bool ok = runner.run({
      "tab 我的",
      "tap 未登录",
      "type 13800000000 into 请输入手机号",
      "type demo123 into 请输入密码",
      "tap 登   录",
      "tab 找桩",
      "type 文三 into 搜电桩",
      "tap 沐橙文三路充电站",
      "tap 详情",
      "tap 评论",
      "tap-at 255 261",  // the fourth star
      "tap-at 187 503",  // the comment box
      std::string("keys ") + kComment,
      "tap-at 187 500",
      "wait 1",
      "tap 提交评论",
      "alert 确认",
      "drag 187 500 187 150",
      "tap 全部评价(4)",
  });
  ASSERT_TRUE(ok) << err.str();
  ASSERT_TRUE(h->top<EvaluateViewController>());
  EXPECT_TRUE(h->isShowing(kComment)) << out.str();
  EXPECT_NE(out.str().find(kComment), std::string::npos) << "the final dump shows it too";
}

}  // namespace
}  // namespace velmorta
