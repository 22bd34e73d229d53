/*
 * Finds bundle images by name, reads their pixel size from the PNG header, and keeps them in a
 * process-wide cache keyed by resource folder and name, guarded by cacheMutex. named and
 * animatedNamed both go through loadFile; only named logs a miss. Animated images are built from
 * frames loaded the same way and are not cached themselves; make touches neither files nor the
 * cache. clearCache empties the map and is also registered with foundation::ProcessState for its
 * Values stage.
 */
#include "platform/ui/Image.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Settings.h"

namespace ui {
namespace {

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const Image>>& cache() {
  static std::map<std::string, std::shared_ptr<const Image>> images;
  return images;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Values,
                                                    &Image::clearCache);

double scaleFromName(const std::string& name) {
  if (name.find("@3x") != std::string::npos) return 3;
  if (name.find("@2x") != std::string::npos) return 2;
  return 1;
}

// Width and height from a PNG's header, or nothing for a file that is not a PNG.
bool readPngSize(const std::string& path, unsigned& width, unsigned& height) {
  // The first 24 bytes hold the signature, the IHDR chunk type at 12..15, then the width at 16 and
  // the height at 20, each big-endian 32-bit; a shorter file fails the read.
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (header[i] != signature[i]) return false;
  }
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
    return false;
  auto be32 = [&](int at) {
    return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
           (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  return true;
}

std::shared_ptr<const Image> loadFile(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string folder = foundation::Settings::current().resourcesDir + "/images/";
  // The folder is part of the key, so after resourcesDir changes the same name is looked up
  // afresh.
  const std::string key = folder + '\n' + name;
  {
    std::lock_guard lock(cacheMutex);
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
  }
  std::vector<std::string> candidates;
  if (scaleFromName(name) == 1) {
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    candidates.push_back((png ? name.substr(0, name.size() - 4) : name) + "@2x.png");
  }
  candidates.push_back(name);
  candidates.push_back(name + ".png");
  for (const std::string& candidate : candidates) {
    const std::string path = folder + candidate;
    std::error_code error;
    // An empty name skips every candidate and so gives null.
    if (name.empty() || !fs::is_regular_file(path, error)) continue;
    unsigned width = 0, height = 0;
    double scale = scaleFromName(candidate);
    Size size;
    if (readPngSize(path, width, height)) size = {width / scale, height / scale};
    auto image = std::make_shared<const Image>(name, path, size, scale);
    std::lock_guard lock(cacheMutex);
    cache()[key] = image;
    return image;
  }
  return nullptr;
}

}  // namespace

Image::Image(std::string name, std::string path, Size size, double scale)
    : name_(std::move(name)), path_(std::move(path)), size_(size), scale_(scale) {}

std::shared_ptr<const Image> Image::named(const std::string& name) {
  auto image = loadFile(name);
  if (!image) foundation::Log::warning("image not found: \"" + name + "\"");
  return image;
}

std::shared_ptr<const Image> Image::animatedNamed(const std::string& base, double duration) {
  std::vector<std::shared_ptr<const Image>> frames;
  for (int i = 0;; ++i) {
    auto frame = loadFile(base + std::to_string(i));
    if (!frame) break;
    frames.push_back(std::move(frame));
  }
  if (frames.empty()) {
    foundation::Log::warning("no frames for animated image \"" + base + "\"");
    return nullptr;
  }
  // The size and scale come from frame 0, and the path stays empty.
  auto image = std::make_shared<Image>(base, "", frames.front()->size(), frames.front()->scale());
  image->frames_ = std::move(frames);
  image->duration_ = duration;
  return image;
}

std::shared_ptr<const Image> Image::make(const std::string& name, Size size, double scale) {
  return std::make_shared<const Image>(name, "", size, scale);
}

void Image::clearCache() {
  std::lock_guard lock(cacheMutex);
  cache().clear();
}

}  // namespace ui
