/*
 * Builds a search bar from a text field and a cancel button and routes their input. The field's
 * delegate is a relay that forwards editing to the bar's delegate and its search controller, and
 * the field's and button's actions call textDidChange and cancelClicked. attachParts adds the two
 * parts as subviews only once weak_from_this shows the bar is owned by a shared pointer, which
 * cannot hold inside the constructor. For that reason the accessors, layout, hit testing, focus
 * and moving to a superview each call it first.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/SearchController.h"

namespace ui {

// Passes the field's editing to the bar. The bar owns it and the field holds it weakly, so it
// stops with the bar.
class SearchBar::FieldRelay : public TextFieldDelegate {
 public:
  explicit FieldRelay(SearchBar& bar) : bar_(bar) {}

  bool textFieldShouldBeginEditing(TextField& /*textField*/) override {
    auto d = bar_.delegate();
    // Without a delegate, editing may begin.
    return !d || d->searchBarShouldBeginEditing(bar_);
  }
  void textFieldDidBeginEditing(TextField& /*textField*/) override {
    // The callbacks may drop the bar's last outside owner; this keeps it alive until they return.
    auto keep = bar_.shared_from_this();
    // The controller activates first, so the delegate's did-begin already sees the cancel button
    // shown.
    if (bar_.controller_) bar_.controller_->activate();
    if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(bar_);
  }
  void textFieldDidEndEditing(TextField& /*textField*/) override {
    auto keep = bar_.shared_from_this();
    if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(bar_);
  }
  bool textFieldShouldReturn(TextField& /*textField*/) override {
    auto keep = bar_.shared_from_this();
    if (auto d = bar_.delegate()) d->searchBarSearchButtonClicked(bar_);
    // Always returns true, after the delegate hears the search button.
    return true;
  }

  // A plain reference: the bar owns the relay, so the bar outlives it.
  SearchBar& bar_;
};

SearchBar::SearchBar() : SearchBar(Rect{0, 0, mainScreenBounds().width, kHeight}) {}

SearchBar::SearchBar(const Rect& frame)
    : View(frame),
      relay_(std::make_shared<FieldRelay>(*this)),
      field_(std::make_shared<TextField>()),
      cancelButton_(std::make_shared<Button>(ButtonType::System)) {
  setBackgroundColor(Color::rgb(201, 201, 206));
  field_->setBackgroundColor(Color::white());
  field_->setBorderStyle(TextBorderStyle::RoundedRect);
  field_->setReturnKeyType(ReturnKeyType::Search);
  field_->setDelegate(relay_);
  // The relay is the target, so the action stops with the bar; `this` outlives the relay.
  field_->addTarget(std::weak_ptr<const void>(relay_), "searchTextChanged",
                    Action([this](const Sender&) { textDidChange(); }), ControlEventEditingChanged);
  cancelButton_->setTitle("Cancel");
  cancelButton_->setHidden(true);
  // The relay is the target here too, so the cancel action stops with the bar.
  cancelButton_->addTarget(std::weak_ptr<const void>(relay_), "searchCancelClicked",
                           Action([this](const Sender&) { cancelClicked(); }));
}

SearchBar::~SearchBar() = default;

void SearchBar::attachParts() {
  // Returns while no shared pointer owns the bar; a later call adds the parts.
  if (weak_from_this().expired()) return;
  // The superview checks make repeated calls do nothing once the parts are attached.
  if (field_->superview().get() != this) addSubview(field_);
  if (cancelButton_->superview().get() != this) addSubview(cancelButton_);
}

std::shared_ptr<TextField> SearchBar::searchField() {
  attachParts();
  return field_;
}

std::shared_ptr<Button> SearchBar::cancelButton() {
  attachParts();
  return cancelButton_;
}

void SearchBar::setShowsCancelButton(bool shows, bool /*animated*/) {
  // The same value returns without asking for layout.
  if (shows == showsCancelButton_) return;
  showsCancelButton_ = shows;
  cancelButton_->setHidden(!shows);
  setNeedsLayout();
}

bool SearchBar::pressClearButton() {
  if (field_->text().empty()) return false;
  auto keep = shared_from_this();
  // setText reports nothing, so textDidChange below reports the clearing exactly once.
  field_->setText("");
  textDidChange();
  return true;
}

void SearchBar::textDidChange() {
  auto keep = shared_from_this();
  // A copy, so the controller is not handed a reference to text that the delegate may change.
  const std::string now = text();
  if (auto d = delegate()) d->searchBarTextDidChange(*this, now);
  if (controller_) controller_->textDidChange();
}

void SearchBar::cancelClicked() {
  auto keep = shared_from_this();
  if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
  // The delegate hears the tap first; then the controller clears the text, takes back the keyboard
  // and hides the button.
  if (controller_) controller_->setActive(false);
}

bool SearchBar::becomeFirstResponder() {
  attachParts();
  return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
  return field_->resignFirstResponder();
}

void SearchBar::layoutSubviews() {
  attachParts();
  const Rect b = bounds();
  constexpr double kMargin = 8;
  constexpr double kCancelWidth = 50;
  const double cancel = showsCancelButton_ ? kCancelWidth + kMargin : 0;
  const double fieldHeight = std::min(28.0, b.height);
  // Example: width 320 with the cancel button shown reserves 58, so the field is at x 8 with width
  // 246. At height 44 it is 28 high at y 8, and the button sits at x 262.
  field_->setFrame({kMargin, (b.height - fieldHeight) / 2,
                    std::max(0.0, b.width - 2 * kMargin - cancel), fieldHeight});
  cancelButton_->setFrame({b.width - kMargin - kCancelWidth, 0, kCancelWidth, b.height});
}

std::shared_ptr<View> SearchBar::hitTest(Point point, const Event* event) {
  attachParts();
  return View::hitTest(point, event);
}

void SearchBar::willMoveToSuperview(const std::shared_ptr<View>& newSuperview) {
  View::willMoveToSuperview(newSuperview);
  // Removal (a null superview) does not attach the parts.
  if (newSuperview) attachParts();
}

std::string SearchBar::describeProperties() const {
  return std::string(controller_ && controller_->isActive() ? " active" : "") +
         View::describeProperties();
}

}  // namespace ui
