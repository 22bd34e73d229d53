/*
 * Reads a PNG with libpng's simplified API, converts it to 8-bit grey and hands the pixels to
 * ZXing, limited to the four formats the camera's types cover. Each valid result becomes a
 * metadata object. `error` is cleared first, so an empty string after the call means the file was
 * read.
 */
#include "platform/sdk/CodeImageDecoder.h"

#include <png.h>

#include <cstdint>
#include <cstring>

// The reader's text comes as UTF-8 with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace sdk {

namespace {

void fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

std::vector<MetadataObject> CodeImageDecoder::decodeFile(const std::string& path,
                                                         std::string* error) {
  if (error) error->clear();
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    fail(error, "cannot read " + path + ": " + image.message);
    return {};
  }
  // Multiplying as long long keeps width times height from overflowing before the comparison; for
  // example, 8000 × 6000 is 48 million pixels and is refused.
  if (static_cast<long long>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    fail(error, "picture too large: " + path);
    return {};
  }
  // Asking for grey before sizing the buffer makes PNG_IMAGE_SIZE count one byte per pixel,
  // matching the Lum view below.
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // Transparent parts count as white paper.
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, pixels.data(), 0, nullptr)) {
    fail(error, "cannot decode " + path + ": " + image.message);
    png_image_free(&image);
    return {};
  }

  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::EAN13 |
                   ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::Code128);
  // Try-harder has the reader spend more time on each picture to find codes it would otherwise
  // miss.
  hints.setTryHarder(true);
  const ZXing::ImageView view(pixels.data(), static_cast<int>(image.width),
                              static_cast<int>(image.height), ZXing::ImageFormat::Lum,
                              static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)));
  std::vector<MetadataObject> objects;
  for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
    // Invalid results and formats outside the four requested ones are skipped, so each returned
    // object has a type set.
    if (!result.isValid()) continue;
    MetadataObject object;
    switch (result.format()) {
      case ZXing::BarcodeFormat::EAN13:
        object.type = MetadataObjectType::EAN13Code;
        break;
      case ZXing::BarcodeFormat::EAN8:
        object.type = MetadataObjectType::EAN8Code;
        break;
      case ZXing::BarcodeFormat::Code128:
        object.type = MetadataObjectType::Code128Code;
        break;
      case ZXing::BarcodeFormat::QRCode:
        object.type = MetadataObjectType::QRCode;
        break;
      default:
        continue;
    }
    object.stringValue = result.text();
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace sdk
