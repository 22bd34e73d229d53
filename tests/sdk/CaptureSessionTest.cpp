/*
 * Exercises the sdk capture classes in the way a scanning screen uses them. Frames go in through
 * CaptureSession::deliverToRunning or deliverImageFileToRunning and reach a recording delegate
 * through the main queue. The tests therefore deliver first, drain the main run loop, and only
 * then inspect the recorded frames. CaptureDevice::setConditions and reset shape camera
 * availability, access and the torch between cases. A QR code is drawn with libqrencode, saved
 * with libpng, and read back both directly and through a running session. The fixture's reader_
 * and output_ are shared by makeSession and the test bodies.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <qrencode.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/CaptureDevice.h"
#include "platform/sdk/CaptureDeviceInput.h"
#include "platform/sdk/CaptureMetadataOutput.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/CodeImageDecoder.h"
#include "sdk/StandInTest.h"

namespace {

using sdk::MetadataObject;
using sdk::MetadataObjectType;

// Keeps each delivered batch as one frame, in arrival order, so tests can count deliveries and
// compare their contents; an empty batch still adds a frame.
class RecordingReader : public sdk::CaptureMetadataOutputObjectsDelegate {
 public:
  void captureOutputDidOutputMetadataObjects(sdk::CaptureMetadataOutput&,
                                             const std::vector<MetadataObject>& objects,
                                             sdk::CaptureConnection&) override {
    frames.push_back(objects);
  }
  std::vector<std::vector<MetadataObject>> frames;
};

// Delegate calls posted to the main queue reach reader_ only when pending run-loop work is
// executed here.
void runLoop() {
  foundation::RunLoop::main().runPending();
}

// Writes `text` as a QR code, 4 pixels a module with the standard 4-module quiet zone, grey PNG.
void writeQrPng(const std::string& text, const std::string& path) {
  // Version 0 lets the library choose the smallest symbol, in 8-bit mode and case-sensitive.
  QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  ASSERT_NE(code, nullptr);
  const int scale = 4, quiet = 4;
  // For a 21-module version 1 symbol, the side is (21 + 8) * 4 = 116 pixels.
  const int size = (code->width + 2 * quiet) * scale;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size, 255);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // Bit 0 of each qrencode data byte marks a dark module; light modules stay white.
      if (!(code->data[y * code->width + x] & 1)) continue;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          // Module (x, y) fills a 4×4 block starting at row (quiet + y) * scale and column (quiet
          // + x) * scale, with a row stride of size.
          pixels[static_cast<std::size_t>((quiet + y) * scale + dy) * size + (quiet + x) * scale +
                 dx] = 0;
        }
      }
    }
  }
  // The code is freed before the PNG write, so a failing ASSERT below does not leak it.
  QRcode_free(code);
  png_image image;
  // The simplified libpng API needs a zeroed png_image with its version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_GRAY;
  // A row stride of 0 means tightly packed rows; the ASSERT only returns from this function, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
      << image.message;
}

class CaptureSessionTest : public StandInTest {
 protected:
  // The camera set-up of a scanning screen.
  std::shared_ptr<sdk::CaptureSession> makeSession() {
    std::string error;
    auto input = sdk::CaptureDeviceInput::deviceInputWithDevice(
        sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video), &error);
    // A missing input is an EXPECT rather than an ASSERT, so the session is still built, and
    // canAddInput decides whether the input goes in.
    EXPECT_TRUE(input) << error;
    // Because the delegate runs on the main queue, frames arrive only during runLoop.
    output_->setMetadataObjectsDelegate(reader_, foundation::mainQueue());
    auto session = std::make_shared<sdk::CaptureSession>();
    if (session->canAddInput(input)) session->addInput(input);
    if (session->canAddOutput(output_)) session->addOutput(output_);
    output_->setMetadataObjectTypes({MetadataObjectType::EAN13Code, MetadataObjectType::EAN8Code,
                                     MetadataObjectType::Code128Code, MetadataObjectType::QRCode});
    return session;
  }

  // reader_ and output_ live as long as the fixture, so later steps of a test can retune the same
  // output and read the same frames.
  std::shared_ptr<RecordingReader> reader_ = std::make_shared<RecordingReader>();
  std::shared_ptr<sdk::CaptureMetadataOutput> output_ =
      std::make_shared<sdk::CaptureMetadataOutput>();
};

TEST_F(CaptureSessionTest, CodesReachTheReaderOnlyWhileTheSessionRuns) {
  auto session = makeSession();
  const MetadataObject pile{MetadataObjectType::QRCode, "ABCD_AC00001"};
  // A code with no string value is still passed on as part of its frame.
  const MetadataObject blank{MetadataObjectType::QRCode, std::nullopt};

  // Nothing has been started yet, so no session takes the frame.
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({pile}), 0u) << "not started";
  session->startRunning();
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({pile, blank}), 1u);
  EXPECT_TRUE(reader_->frames.empty()) << "delivered on the main queue, not inside the call";
  runLoop();
  // An empty batch is still taken and yields an empty frame.
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({}), 1u);
  runLoop();
  ASSERT_EQ(reader_->frames.size(), 2u);
  EXPECT_EQ(reader_->frames[0], (std::vector<MetadataObject>{pile, blank}));
  EXPECT_TRUE(reader_->frames[1].empty());

  // Stopped before the queued frame is handed over: it is dropped.
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({pile}), 1u);
  // The frame counted just above is queued but not yet handed over; stopping before runLoop drops
  // it.
  session->stopRunning();
  runLoop();
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({pile}), 0u);
  runLoop();
  EXPECT_EQ(reader_->frames.size(), 2u);

  // Only the types asked for.
  output_->setMetadataObjectTypes({MetadataObjectType::EAN13Code});
  session->startRunning();
  // With only EAN13 requested, a QR batch is not taken: the count is 0 and no frame is added.
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({pile}), 0u);
  runLoop();
  EXPECT_EQ(reader_->frames.size(), 2u);
}

TEST_F(CaptureSessionTest, CameraAvailability) {
  struct Case {
    const char* what;
    sdk::CaptureDevice::Conditions conditions;
    bool device, input;
  } cases[] = {
      {"camera", {}, true, true},
      {"no camera", {.hasCamera = false}, false, false},
      {"access denied", {.accessDenied = true}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Designated initializers leave the fields a case does not name at their defaults.
    sdk::CaptureDevice::setConditions(c.conditions);
    auto device = sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video);
    std::string error;
    auto input = sdk::CaptureDeviceInput::deviceInputWithDevice(device, &error);
    EXPECT_EQ(device != nullptr, c.device);
    EXPECT_EQ(input != nullptr, c.input);
    // An error text is filled in exactly when no input is made.
    EXPECT_EQ(error.empty(), c.input);
  }
  // A session without a camera input sees nothing, even running.
  auto session = std::make_shared<sdk::CaptureSession>();
  // The session gets an output but no input.
  session->addOutput(output_);
  output_->setMetadataObjectsDelegate(reader_, foundation::mainQueue());
  output_->setMetadataObjectTypes({MetadataObjectType::QRCode});
  session->startRunning();
  EXPECT_EQ(sdk::CaptureSession::deliverToRunning({{MetadataObjectType::QRCode, "x"}}), 0u);
}

TEST_F(CaptureSessionTest, TorchNeedsATorchAndALock) {
  struct Case {
    const char* what;
    sdk::CaptureDevice::Conditions conditions;
    bool locks;
    sdk::TorchMode torch;
  } cases[] = {
      {"torch", {}, true, sdk::TorchMode::On},
      {"lock fails", {.lockFails = true}, false, sdk::TorchMode::Off},
      {"no torch", {.hasTorch = false}, true, sdk::TorchMode::Off},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // reset runs before each case, so the torch state from the previous case does not carry over.
    sdk::CaptureDevice::reset();
    sdk::CaptureDevice::setConditions(c.conditions);
    auto device = sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video);
    std::string error;
    EXPECT_EQ(device->lockForConfiguration(&error), c.locks);
    EXPECT_EQ(error.empty(), c.locks);
    // The torch is asked for even when the lock failed; the expected mode is then Off.
    device->setTorchMode(sdk::TorchMode::On);
    device->unlockForConfiguration();
    EXPECT_EQ(sdk::CaptureDevice::currentTorchMode(), c.torch);
  }
  // Unlocked changes do nothing; the torch stays as it was left for the next caller.
  sdk::CaptureDevice::reset();
  auto device = sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video);
  device->setTorchMode(sdk::TorchMode::On);
  // Without a lock, setTorchMode has no effect.
  EXPECT_EQ(device->torchMode(), sdk::TorchMode::Off);
  device->lockForConfiguration();
  device->setTorchMode(sdk::TorchMode::On);
  device->unlockForConfiguration();
  // A freshly fetched default device still sees the torch left On.
  EXPECT_EQ(sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video)->torchMode(),
            sdk::TorchMode::On);
}

TEST_F(CaptureSessionTest, QrCodeInAPictureIsReadAndDelivered) {
  const std::string dir = harness_.dataDir();
  const std::string qr = dir + "/pile.png";
  // If writeQrPng hit a failed ASSERT, the test stops here.
  ASSERT_NO_FATAL_FAILURE(writeQrPng("ABCD_AC00001", qr));

  std::string error;
  EXPECT_EQ(sdk::CodeImageDecoder::decodeFile(qr, &error),
            (std::vector<MetadataObject>{{MetadataObjectType::QRCode, "ABCD_AC00001"}}));
  EXPECT_EQ(error, "");

  auto session = makeSession();
  session->startRunning();
  // One running session decodes the file and takes its single code.
  EXPECT_EQ(sdk::CaptureSession::deliverImageFileToRunning(qr, &error), 1u) << error;
  runLoop();
  ASSERT_EQ(reader_->frames.size(), 1u);
  EXPECT_EQ(reader_->frames[0][0].stringValue, "ABCD_AC00001");

  // Unreadable files say why; a picture without a code delivers nothing.
  const std::string notPng = dir + "/not.png";
  std::filesystem::create_directories(dir);
  std::FILE* f = std::fopen(notPng.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a picture", f);
  std::fclose(f);
  for (const std::string& bad : {dir + "/missing.png", notPng}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(sdk::CodeImageDecoder::decodeFile(bad, &error).empty());
    EXPECT_NE(error, "");
    // This call passes no error pointer.
    EXPECT_EQ(sdk::CaptureSession::deliverImageFileToRunning(bad), 0u);
  }
  png_image blank;
  std::memset(&blank, 0, sizeof blank);
  blank.version = PNG_IMAGE_VERSION;
  blank.width = blank.height = 64;
  blank.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> white(64 * 64, 255);
  ASSERT_TRUE(
      png_image_write_to_file(&blank, (dir + "/blank.png").c_str(), 0, white.data(), 0, nullptr));
  // A readable picture with no code gives an empty result and an empty error, unlike the
  // unreadable files above.
  EXPECT_TRUE(sdk::CodeImageDecoder::decodeFile(dir + "/blank.png", &error).empty());
  EXPECT_EQ(error, "");
  EXPECT_EQ(sdk::CaptureSession::deliverImageFileToRunning(dir + "/blank.png"), 0u);
  runLoop();
  // Only the frame from the QR file has been recorded.
  EXPECT_EQ(reader_->frames.size(), 1u);
}

}  // namespace
