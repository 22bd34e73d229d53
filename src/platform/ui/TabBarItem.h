/*
 * Holds one tab's entry as plain values: title, normal and selected images, image insets, badge
 * text and an integer tag, each with a getter and a setter and no other logic. Items are passed
 * around as TabBarItemPtr, so the tab bar and the screen that returns an item share the same
 * object.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {

// A screen's entry in the tab bar.
class TabBarItem {
 public:
  // A default item has an empty title and badge, no images and tag 0.
  TabBarItem() = default;
  TabBarItem(const std::string& title, ImagePtr image, ImagePtr selectedImage)
      : title_(title), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr image) { image_ = std::move(image); }
  const ImagePtr& selectedImage() const { return selectedImage_; }
  void setSelectedImage(ImagePtr image) { selectedImage_ = std::move(image); }
  const EdgeInsets& imageInsets() const { return imageInsets_; }
  void setImageInsets(const EdgeInsets& insets) { imageInsets_ = insets; }
  const std::string& badgeValue() const { return badgeValue_; }
  void setBadgeValue(const std::string& value) { badgeValue_ = value; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 private:
  std::string title_;
  ImagePtr image_;
  ImagePtr selectedImage_;
  EdgeInsets imageInsets_;
  std::string badgeValue_;
  int tag_ = 0;
};

using TabBarItemPtr = std::shared_ptr<TabBarItem>;

}  // namespace ui
