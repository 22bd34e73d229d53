/*
 * Tests image lookup in a resources directory filled with minimal PNG headers. It covers finding a
 * file by name with or without ".png", reading pixel size and scale from "@2x" and "@3x" suffixes,
 * null plus a log line for missing names, and animated images gathered from numbered frames. The
 * fixture writes the files into a per-process temporary directory, points a harness at it, and
 * removes everything afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// Only the header of a PNG is read, so a signature and an IHDR chunk make a usable file.
void writePngHeader(const fs::path& path, unsigned width, unsigned height) {
  // Writes the signature, then the IHDR length and type, then width and height as 4 big-endian
  // bytes each, with no checksum or pixel data after them.
  std::ofstream out(path, std::ios::binary);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(signature), 8);
  // 13 is the IHDR data length.
  const unsigned char chunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(chunk), 8);
  // Each value is split high byte first; 750, for example, becomes 0, 0, 2, 238.
  for (unsigned v : {width, height}) {
    const unsigned char be[4] = {static_cast<unsigned char>(v >> 24),
                                 static_cast<unsigned char>(v >> 16),
                                 static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    out.write(reinterpret_cast<const char*>(be), 4);
  }
}

class ImageTest : public ::testing::Test {
 protected:
  ImageTest()
      : resources_(fs::temp_directory_path() / ("velmorta-images-" + std::to_string(::getpid()))) {
    fs::create_directories(resources_ / "images");
    writePngHeader(resources_ / "images" / "1.png", 750, 1334);
    writePngHeader(resources_ / "images" / "找桩－灰色@2x.png", 50, 44);
    // Written with no extension, so this file can be found only by its exact name.
    writePngHeader(resources_ / "images" / "logo@3x", 90, 30);
    writePngHeader(resources_ / "images" / "交流.png", 120, 120);
    writePngHeader(resources_ / "images" / "交流@2x.png", 240, 240);
    for (int i = 0; i < 3; ++i)
      writePngHeader(resources_ / "images" / ("充电" + std::to_string(i) + ".png"), 10, 10);
    writePngHeader(resources_ / "images" / "充电4.png", 10, 10);  // after a gap: not a frame
    AppHarness::Options options;
    options.resourcesDir = resources_.string();
    h = std::make_unique<AppHarness>(options);
  }
  ~ImageTest() override {
    // The harness is dropped before its resource directory is removed.
    h.reset();
    fs::remove_all(resources_);
  }
  fs::path resources_;
  std::unique_ptr<AppHarness> h;
};

TEST_F(ImageTest, FindsImagesByNameAsGivenOrWithPngAndReadsTheirSize) {
  struct Case {
    const char* name;
    Size size;
    double scale;
  };
  // Scale divides the pixel size: 50x44 at @2x gives 25x22 and 90x30 at @3x gives 30x10; for the
  // pair of files, the @2x one at 240x240 gives 120x120.
  const Case cases[] = {
      {"1.png", {750, 1334}, 1},
      {"1", {750, 1334}, 1},
      {"找桩－灰色@2x", {25, 22}, 2},
      {"logo@3x", {30, 10}, 3},
      // The sharper file of the two, as the phone's screen takes it.
      {"交流", {120, 120}, 2},
      {"交流.png", {120, 120}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Image::named(c.name);
    ASSERT_NE(image, nullptr);
    // The image keeps the name as asked, with or without the extension.
    EXPECT_EQ(image->name(), c.name);
    EXPECT_EQ(image->size(), c.size);
    EXPECT_EQ(image->scale(), c.scale);
  }
}

TEST_F(ImageTest, MissingImageIsNullAndLogged) {
  std::vector<std::string> lines;
  auto previous = foundation::Log::setSink(
      [&](foundation::LogLevel, const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(Image::named("找桩-灰色@2x"), nullptr);  // an ASCII dash is another name
  // The empty name is also null and logged, giving the two lines checked below.
  EXPECT_EQ(Image::named(""), nullptr);
  foundation::Log::setSink(previous);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("找桩-灰色@2x"), std::string::npos);

  auto view = std::make_shared<ImageView>(Image::named("1"));
  // An image view built from an image takes the image's size as its frame.
  EXPECT_EQ(view->frame(), (Rect{0, 0, 750, 1334}));
}

TEST_F(ImageTest, AnimatedImageTakesFramesUpToTheFirstGap) {
  // Frames 0 to 2 exist and 3 does not, so the frame with number 4 is never reached; the duration
  // is passed straight through.
  auto image = Image::animatedNamed("充电", 10.0);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->images().size(), 3u);
  EXPECT_EQ(image->images()[2]->name(), "充电2");
  EXPECT_EQ(image->duration(), 10.0);
  auto view = std::make_shared<ImageView>(Rect{0, 0, 180, 160});
  view->setImage(image);
  // Setting an animated image starts the view animating over its frames.
  EXPECT_TRUE(view->isAnimating());
  EXPECT_EQ(view->animationImages().size(), 3u);
  EXPECT_EQ(Image::animatedNamed("没有", 1.0), nullptr);
}

}  // namespace
