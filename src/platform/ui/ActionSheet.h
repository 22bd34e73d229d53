#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class ActionSheet;
class Window;
class View;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*actionSheet*/, int /*buttonIndex*/) {}
};

// A sheet of choices from the bottom of the screen. Button order: the destructive button, the
// others, the cancel button last. Pressing one tells the delegate (weak) and dismisses the sheet.
class ActionSheet : public std::enable_shared_from_this<ActionSheet> {
 public:
  ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
              std::string cancelButtonTitle, std::string destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }            // -1: none
  int destructiveButtonIndex() const { return destructiveIndex_; }  // -1: none
  int indexOfButton(const std::string& title) const;

  // Puts the sheet up on the window of `view` (the main window when it has none).
  void showInView(const std::shared_ptr<View>& view);
  bool isVisible() const { return visible_; }
  std::shared_ptr<View> shownInView() const { return view_.lock(); }
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  // Input: the user presses a button.
  bool pressButtonAtIndex(int index);

  std::string description() const;

 private:
  std::string title_;
  std::weak_ptr<ActionSheetDelegate> delegate_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  int tag_ = 0;
  bool visible_ = false;
  std::weak_ptr<Window> window_;
  std::weak_ptr<View> view_;
};

using ActionSheetPtr = std::shared_ptr<ActionSheet>;

}  // namespace ui
