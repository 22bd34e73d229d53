#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

enum class ButtonType { Custom, System };

// A button with a title, image and background image per state. The current value for a state
// falls back to the normal state's, as on the phone.
class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom);
  Button(ButtonType type, const Rect& frame);
  static std::shared_ptr<Button> buttonWithType(ButtonType type) {
    return std::make_shared<Button>(type);
  }
  std::string kind() const override { return "Button"; }

  ButtonType buttonType() const { return type_; }

  // Per state (ControlState bits: Normal, Highlighted, Selected, Disabled).
  void setTitle(const std::string& title, unsigned state = ControlStateNormal);
  void setTitleColor(const Color& color, unsigned state = ControlStateNormal);
  void setImage(ImagePtr image, unsigned state = ControlStateNormal);
  void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);
  // What was set for exactly that state (no fallback).
  std::optional<std::string> titleForState(unsigned state) const;
  std::optional<Color> titleColorForState(unsigned state) const;
  ImagePtr imageForState(unsigned state) const;
  ImagePtr backgroundImageForState(unsigned state) const;

  // What the button shows now (the current state, else normal).
  std::string currentTitle() const;
  Color currentTitleColor() const;
  ImagePtr currentImage() const;
  ImagePtr currentBackgroundImage() const;

  // The parts: the title label (its font is the title font) and the image view (transform it to
  // turn the image). They are the button's own and not in subviews().
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<ImageView> imageView() const { return imageView_; }

  const EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets) { imageEdgeInsets_ = insets; }
  const EdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets) { titleEdgeInsets_ = insets; }
  const EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets) { contentEdgeInsets_ = insets; }

  // View
  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  std::string describeText() const override;
  std::string describeProperties() const override;

 protected:
  void stateDidChange() override;

 private:
  template <class T>
  static const T* lookup(const std::map<unsigned, T>& values, unsigned state);
  void refresh();

  ButtonType type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, ImagePtr> images_;
  std::map<unsigned, ImagePtr> backgroundImages_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets imageEdgeInsets_;
  EdgeInsets titleEdgeInsets_;
  EdgeInsets contentEdgeInsets_;
};

}  // namespace ui
