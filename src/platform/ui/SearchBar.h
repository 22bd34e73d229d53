#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ui {

class SearchBar;
class SearchController;

// What a search bar asks and tells its delegate. Every call has a default. Only input calls
// them: setting the text in code sends nothing.
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar& /*searchBar*/) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar& /*searchBar*/) {}
  virtual void searchBarTextDidEndEditing(SearchBar& /*searchBar*/) {}
  virtual void searchBarTextDidChange(SearchBar& /*searchBar*/, const std::string& /*searchText*/) {
  }
  virtual void searchBarSearchButtonClicked(SearchBar& /*searchBar*/) {}
  virtual void searchBarCancelButtonClicked(SearchBar& /*searchBar*/) {}
};

// A search field with an optional cancel button at its right. Typing goes to its field
// (searchField()); a tap on the field asks should-begin-editing, then the bar's search controller
// (if any) becomes active, then did-begin-editing follows. Each typed or deleted character tells
// the delegate the new text, then the controller.
class SearchBar : public View {
 public:
  SearchBar();  // (0, 0, screen width, kHeight)
  explicit SearchBar(const Rect& frame);
  ~SearchBar() override;
  std::string kind() const override { return "SearchBar"; }

  static constexpr double kHeight = 44;

  const std::string& text() const { return field_->text(); }
  void setText(const std::string& text) { field_->setText(text); }
  const std::string& placeholder() const { return field_->placeholder(); }
  void setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }
  bool showsCancelButton() const { return showsCancelButton_; }
  void setShowsCancelButton(bool shows, bool animated = false);
  // The platform's cancel button (its title can be set); hidden unless showsCancelButton.
  std::shared_ptr<Button> cancelButton();
  std::shared_ptr<TextField> searchField();

  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // Input (the test driver and the simulator): the clear button inside the field empties the text
  // and reports the change once; false when there is nothing to clear.
  bool pressClearButton();

  // Responder: the focus is the field's.
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const { return field_->isFirstResponder(); }

  // View
  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void willMoveToSuperview(const std::shared_ptr<View>& newSuperview) override;
  std::string describeProperties() const override;

 private:
  friend class SearchController;
  class FieldRelay;

  // The field and the button join the bar's subviews once the bar is owned by a shared pointer.
  void attachParts();
  void textDidChange();
  void cancelClicked();

  std::shared_ptr<FieldRelay> relay_;
  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancelButton_;
  bool showsCancelButton_ = false;
  std::weak_ptr<SearchBarDelegate> delegate_;
  // Set by the search controller that owns this bar, cleared when it goes.
  SearchController* controller_ = nullptr;
};

}  // namespace ui
