#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class AlertView;
class Window;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void alertViewClickedButtonAtIndex(AlertView& /*alertView*/, int /*buttonIndex*/) {}
  virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alertView*/, int /*buttonIndex*/) {}
};

// A modal alert: a record on the window that the user (the test driver, the simulator) answers
// by button. Buttons: the cancel button first (index 0) when there is one, then the others in
// order. Pressing a button tells the delegate (weak) the index and dismisses the alert.
class AlertView : public std::enable_shared_from_this<AlertView> {
 public:
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
            std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& message() const { return message_; }
  void setMessage(const std::string& message) { message_ = message; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  int addButtonWithTitle(const std::string& title);  // returns its index
  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  std::string buttonTitleAtIndex(int index) const;        // "" when out of range
  int cancelButtonIndex() const { return cancelIndex_; }  // -1: none
  int indexOfButton(const std::string& title) const;      // -1: none

  // Puts the alert up on the main window (it stays alive there until dismissed).
  void show();
  bool isVisible() const { return visible_; }
  // Takes it down without telling the delegate of a press.
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  // Input: the user presses a button. False when not up or the index is out of range.
  bool pressButtonAtIndex(int index);

  // "提示 | 账号或密码不正确 | [确定]".
  std::string description() const;

 private:
  std::string title_;
  std::string message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  int tag_ = 0;
  bool visible_ = false;
  std::weak_ptr<Window> window_;
};

using AlertViewPtr = std::shared_ptr<AlertView>;

}  // namespace ui
