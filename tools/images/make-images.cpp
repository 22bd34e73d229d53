// Writes the bundle's pictures: one plain PNG per line of the list file, a filled rectangle with
// a darker one-pixel frame, so every picture the app names exists and has a sensible size.
//
// List lines: <name> <width> <height> <red> <green> <blue>   (pixels, 0-255; "#" starts a comment)
// The file is <name>.png unless the name already ends in ".png".
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool writePng(const std::string& path, int width, int height, int r, int g, int b) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // No time stamp or other chunks: the same list always gives the same bytes.
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      png_byte* px = &row[static_cast<std::size_t>(x) * 4];
      px[0] = static_cast<png_byte>(frame ? r * 3 / 4 : r);
      px[1] = static_cast<png_byte>(frame ? g * 3 / 4 : g);
      px[2] = static_cast<png_byte>(frame ? b * 3 / 4 : b);
      px[3] = 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-images <list file> <output folder>\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string folder = argv[2];
  std::string line;
  int lineNumber = 0, written = 0, failed = 0;
  while (std::getline(list, line)) {
    ++lineNumber;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string name;
    int width = 0, height = 0, r = 0, g = 0, b = 0;
    if (!(in >> name)) continue;
    if (!(in >> width >> height >> r >> g >> b) || width <= 0 || height <= 0 || width > 4096 ||
        height > 4096) {
      std::cerr << argv[1] << ":" << lineNumber
                << ": expected <name> <width> <height> <r> <g> <b>\n";
      ++failed;
      continue;
    }
    std::string file = name;
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    if (!writePng(folder + "/" + file, width, height, r, g, b)) {
      std::cerr << "cannot write " << folder << "/" << file << "\n";
      ++failed;
      continue;
    }
    ++written;
  }
  std::cout << written << " pictures written to " << folder << "\n";
  return failed == 0 ? 0 : 1;
}
