/*
 * Finds resource files under the configured resources folder, trying the folder itself and then
 * its direct subfolders in sorted order. Names that could reach outside the folder are refused.
 */
#include "platform/ui/Bundle.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/foundation/Settings.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// A resource name is a relative path that stays inside the bundle.
bool isSafeName(const std::string& name) {
  if (name.empty()) return false;
  const fs::path path(name);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Any "." or ".." component rejects the name, so "images/../x" finds nothing even though it
  // would stay inside.
  return std::none_of(path.begin(), path.end(),
                      [](const fs::path& part) { return part == ".." || part == "."; });
}

}  // namespace

Bundle& Bundle::mainBundle() {
  static Bundle bundle;
  return bundle;
}

std::string Bundle::resourcePath() const {
  return foundation::Settings::current().resourcesDir;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name,
                                                   const std::string& type) const {
  std::string file = name;
  // The dot is added only when the type lacks one, so "png" and ".png" both turn "logo" into
  // "logo.png".
  if (!type.empty()) file += (type.front() == '.' ? "" : ".") + type;
  if (!isSafeName(file)) return std::nullopt;
  const fs::path root(resourcePath());
  std::error_code error;
  std::vector<fs::path> folders{root};
  std::vector<fs::path> subfolders;
  // An error while listing stops the loop, leaving fewer folders to search.
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) subfolders.push_back(it->path());
  }
  std::sort(subfolders.begin(), subfolders.end());
  folders.insert(folders.end(), subfolders.begin(), subfolders.end());
  // The top folder comes first, so a file there hides a file of the same name in a subfolder.
  // Among subfolders, the first in name order wins.
  for (const auto& folder : folders) {
    const fs::path candidate = folder / file;
    if (fs::is_regular_file(candidate, error)) return candidate.string();
  }
  return std::nullopt;
}

}  // namespace ui
