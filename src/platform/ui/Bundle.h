#pragma once

#include <optional>
#include <string>

namespace ui {

// The application's resources: the folder foundation::Settings::current().resourcesDir, read
// at each call. A resource is found at the top of the folder or in one of its direct subfolders
// (documents, images, layouts, ...), looked at in name order.
class Bundle {
 public:
  static Bundle& mainBundle();

  // The path of the resource `name` (with `.type` appended when a type is given), or nothing when
  // there is no such file. Names that would lead out of the folder find nothing.
  std::optional<std::string> pathForResource(const std::string& name,
                                             const std::string& type = {}) const;
  std::string resourcePath() const;

 private:
  Bundle() = default;
};

}  // namespace ui
