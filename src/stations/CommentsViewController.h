#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "评论": rates a station with one to five stars and a text, and sends both; back to the station
// once the service took the comment.
class CommentsViewController : public BaseViewController,
                               public ui::TextViewDelegate,
                               public ui::AlertViewDelegate {
 public:
  CommentsViewController();

  // Inputs, set before the push.
  std::int64_t staId = 0;  // the station commented on

  // A star button: the rating becomes its tag.
  void clickStar(const ui::Sender& sender);
  // The nine tags ("pinglun", comment): the first four are marked when tapped, the others show
  // nothing. No tag is sent.
  void clickPL1Action(const ui::Sender& sender);
  void clickPL2Action(const ui::Sender& sender);
  void clickPL3Action(const ui::Sender& sender);
  void clickPL4Action(const ui::Sender& sender);
  void clickPL5Action(const ui::Sender& sender);
  void clickPL6Action(const ui::Sender& sender);
  void clickPL7Action(const ui::Sender& sender);
  void clickPL8Action(const ui::Sender& sender);
  void clickPL9Action(const ui::Sender& sender);
  // The submit button: checks the stars and the text and sends them.
  void clickCommentAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TextViewDelegate: the page moves up while the text is edited, over the keyboard.
  void textViewDidBeginEditing(ui::TextView& textView) override;
  void textViewDidEndEditing(ui::TextView& textView) override;

  // ui::AlertViewDelegate: the login prompt and the confirmation.
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  friend class CommentsViewControllerTestAccess;

  void markTag(const ui::Sender& sender);
  void commentAnswered(bool accepted, const std::string& refusal);
  void movePage(double y);

  std::string starCount;  // the chosen rating, "1" to "5"; empty until a star is tapped
  bool sending_ = false;  // a comment is on its way: the button sends no second one

  // Outlets (resources/layouts/CommentsViewController.json).
  std::shared_ptr<ui::ImageView> logoImg;  // the station's picture
  std::shared_ptr<ui::View> bgView;        // holds the stars
  std::shared_ptr<ui::Button> pl_1, pl_2, pl_3, pl_4, pl_5, pl_6, pl_7, pl_8, pl_9;
  std::shared_ptr<ui::TextView> textViews;  // the comment's text

  std::shared_ptr<ui::Label> titleLabel;  // over the picture
  std::shared_ptr<ui::Button> imgBtn;     // the last star made (five stars)
};

}  // namespace velmorta
