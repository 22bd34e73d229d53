/*
 * Keeps per-state maps of titles, title colours, images and background images, and resolves what
 * shows for the control's current state through a fixed fallback order. Every setter and each
 * state change runs refresh. refresh copies the resolved title, colour and image into the label
 * and image view the button owns, notes the change for presentation and lays the parts out again.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/Presentation.h"

namespace ui {

Button::Button(ButtonType type) : type_(type) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::systemFont(15));
  imageView_ = std::make_shared<ImageView>();
  refresh();
}

Button::Button(ButtonType type, const Rect& frame) : Button(type) {
  setFrame(frame);
}

template <class T>
const T* Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
  // The exact state, then each of its parts (highlighted first), then normal.
  std::vector<unsigned> candidates{state};
  // Candidates are tried in this order: the exact state bits, then Disabled, Highlighted and
  // Selected alone as far as they are set, then Normal. For Highlighted|Selected with only a
  // Selected title set, the Selected title is found.
  if (state & ControlStateDisabled) candidates.push_back(ControlStateDisabled);
  if (state & ControlStateHighlighted) candidates.push_back(ControlStateHighlighted);
  if (state & ControlStateSelected) candidates.push_back(ControlStateSelected);
  candidates.push_back(ControlStateNormal);
  for (unsigned candidate : candidates) {
    auto it = values.find(candidate);
    if (it != values.end()) return &it->second;
  }
  return nullptr;
}

void Button::setTitle(const std::string& title, unsigned state) {
  titles_[state] = title;
  refresh();
}

void Button::setTitleColor(const Color& color, unsigned state) {
  titleColors_[state] = color;
  refresh();
}

void Button::setImage(ImagePtr image, unsigned state) {
  images_[state] = std::move(image);
  refresh();
}

void Button::setBackgroundImage(ImagePtr image, unsigned state) {
  backgroundImages_[state] = std::move(image);
  refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
  auto it = titles_.find(state);
  if (it == titles_.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> Button::titleColorForState(unsigned state) const {
  auto it = titleColors_.find(state);
  if (it == titleColors_.end()) return std::nullopt;
  return it->second;
}

ImagePtr Button::imageForState(unsigned state) const {
  auto it = images_.find(state);
  return it == images_.end() ? nullptr : it->second;
}

ImagePtr Button::backgroundImageForState(unsigned state) const {
  auto it = backgroundImages_.find(state);
  return it == backgroundImages_.end() ? nullptr : it->second;
}

std::string Button::currentTitle() const {
  const std::string* title = lookup(titles_, state());
  return title ? *title : std::string();
}

Color Button::currentTitleColor() const {
  if (const Color* color = lookup(titleColors_, state())) return *color;
  // When no candidate state has a colour, a system button uses rgb(0, 122, 255) if enabled and
  // Color::white(0.5, 0.6) if disabled. A custom button uses white.
  if (type_ == ButtonType::System) {
    return isEnabled() ? Color::rgb(0, 122, 255) : Color::white(0.5, 0.6);
  }
  return Color::white();
}

ImagePtr Button::currentImage() const {
  const ImagePtr* image = lookup(images_, state());
  return image ? *image : nullptr;
}

ImagePtr Button::currentBackgroundImage() const {
  const ImagePtr* image = lookup(backgroundImages_, state());
  return image ? *image : nullptr;
}

void Button::stateDidChange() {
  refresh();
}

void Button::refresh() {
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
  imageView_->setImage(currentImage());
  Presentation::noteChange(*this);  // its background picture
  layoutSubviews();
}

void Button::layoutSubviews() {
  // Linked here rather than in the constructor, where the button has no owner to link to yet.
  adoptPart(*imageView_);
  adoptPart(*titleLabel_);
  Rect area = bounds();
  area = {contentEdgeInsets_.left, contentEdgeInsets_.top,
          area.width - contentEdgeInsets_.left - contentEdgeInsets_.right,
          area.height - contentEdgeInsets_.top - contentEdgeInsets_.bottom};
  Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
  Size titleSize = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({});
  // The title is narrowed to the width the image leaves in the content area, never below zero, so
  // the two together fit the content width.
  titleSize.width = std::min(titleSize.width, std::max(0.0, area.width - imageSize.width));
  // Image and title are centred as one group, image on the left. With a 100-wide area, a 20-wide
  // image and a 40-wide title, start is 50 - 30 = 20, so the image sits at x 20 and the title at x
  // 40. Each part's own insets then shift it, left minus right and top minus bottom.
  double start = area.midX() - (imageSize.width + titleSize.width) / 2;
  imageView_->setFrame(
      {start + imageEdgeInsets_.left - imageEdgeInsets_.right,
       area.midY() - imageSize.height / 2 + imageEdgeInsets_.top - imageEdgeInsets_.bottom,
       imageSize.width, imageSize.height});
  titleLabel_->setFrame(
      {start + imageSize.width + titleEdgeInsets_.left - titleEdgeInsets_.right,
       area.midY() - titleSize.height / 2 + titleEdgeInsets_.top - titleEdgeInsets_.bottom,
       titleSize.width, titleSize.height});
}

// The size passed in is ignored. The width is image plus title plus the horizontal content insets,
// and the height is the taller part plus the vertical insets. The image and title insets don't
// count.
Size Button::sizeThatFits(Size) const {
  Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
  Size titleSize = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({});
  return {imageSize.width + titleSize.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
          std::max(imageSize.height, titleSize.height) + contentEdgeInsets_.top +
              contentEdgeInsets_.bottom};
}

std::string Button::describeText() const {
  std::string title = currentTitle();
  if (title.empty()) return {};
  return "\"" + title + "\"";
}

std::string Button::describeProperties() const {
  std::string out;
  if (!currentTitle().empty()) {
    out += " font=" + titleLabel_->font().description();
    out += " color=" + currentTitleColor().description();
  }
  if (auto image = currentImage()) out += " image=" + image->name();
  if (auto image = currentBackgroundImage()) out += " background=" + image->name();
  if (type_ == ButtonType::System) out += " system";
  // The rotation is reported in degrees, converted from the transform's radians.
  if (!imageView_->transform().isIdentity()) {
    out += " image-rotation=" +
           formatNumber(imageView_->transform().rotationAngle() * 180 / 3.141592653589793);
  }
  return out + Control::describeProperties();
}

}  // namespace ui
