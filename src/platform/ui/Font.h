#pragma once

#include <string>

namespace ui {

// A font by name and size; the system fonts carry the names "system" and "bold".
class Font {
 public:
  Font() = default;  // system 17
  static Font systemFont(double size);
  static Font boldSystemFont(double size);
  // A named font ("Arial-BoldMT"). An empty name gives the system font.
  static Font named(const std::string& name, double size);

  const std::string& name() const { return name_; }
  double pointSize() const { return size_; }
  bool isSystem() const { return name_ == "system"; }
  bool isBold() const;

  // "system 15", "bold 17", "Arial-BoldMT 17".
  std::string description() const;

  bool operator==(const Font& other) const = default;

 private:
  Font(std::string name, double size) : name_(std::move(name)), size_(size) {}
  std::string name_ = "system";
  double size_ = 17;
};

}  // namespace ui
