/*
 * Builds fonts by name and size; "system" and "bold" name the system fonts, and an empty custom
 * name becomes "system".
 */
#include "platform/ui/Font.h"

#include "platform/ui/Geometry.h"

namespace ui {

Font Font::systemFont(double size) {
  return Font("system", size);
}

Font Font::boldSystemFont(double size) {
  return Font("bold", size);
}

Font Font::named(const std::string& name, double size) {
  return Font(name.empty() ? "system" : name, size);
}

// The test is case-sensitive: "Arial-BoldMT" is bold, "Arial-boldMT" is not.
bool Font::isBold() const {
  return name_ == "bold" || name_.find("Bold") != std::string::npos;
}

std::string Font::description() const {
  return name_ + " " + formatNumber(size_);
}

}  // namespace ui
