/*
 * Runs the whole data set build: Generate makes the folders, then calls the parts in a fixed order
 * and stops at the first that fails. A failure travels up as a false return with its message in
 * err. The helpers here put bytes or text into a file in one go, while the contact sheets go
 * through libpng. Both palette pictures take their colours from the one table that GetGamePalette
 * returns.
 */
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "datagen/datagen.h"
#include "datagen/palette.h"

namespace datagen {

bool WriteFile(const std::string& path, const Bytes& data, std::string& err) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    err = "cannot create " + path;
    return false;
  }
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!out) {
    err = "cannot write " + path;
    return false;
  }
  return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string& err) {
  return WriteFile(path, Bytes(text.begin(), text.end()), err);
}

// The last line gets its line end too, and an empty list gives an empty string.
std::string DosLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb, std::string& err) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    err = "cannot create " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error in a later call by jumping back to this setjmp, which then returns
  // nonzero, so one branch cleans up after both failed set-up and failed writing. Do not change
  // png, info or f after this point, or their values would be undefined after the jump.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    err = "cannot write " + path;
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rgb[size_t(y) * w * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

bool WritePalette(const std::string& dir, std::string& err) {
  // The palette picture: a small picture showing every colour once.
  Image8 img(16 * 8, 16 * 8);
  // Cells of 8 x 8 pixels, 16 to a row: pixel (20, 9) lies in column 2 of row 1 and gets index 18.
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.at(x, y) = std::uint8_t((y / 8) * 16 + x / 8);
  return WriteFile(dir + "/graxpal.pcx", EncodePcx(img, GetGamePalette().pal), err);
}

namespace {

bool PaletteSheet(const std::string& dir, std::string& err) {
  const Palette& p = GetGamePalette().pal;
  const int cell = 24;
  std::vector<std::uint8_t> rgb(size_t(16 * cell) * 16 * cell * 3);
  for (int y = 0; y < 16 * cell; ++y)
    for (int x = 0; x < 16 * cell; ++x) {
      int i = (y / cell) * 16 + x / cell;
      bool border = x % cell == 0 || y % cell == 0;
      for (int c = 0; c < 3; ++c) rgb[(size_t(y) * 16 * cell + x) * 3 + c] = border ? 90 : p[size_t(i) * 3 + c];
    }
  return WritePng(dir + "/palette.png", 16 * cell, 16 * cell, rgb, err);
}

// Builds the path up piece by piece: a/b/c calls mkdir on a, a/b and a/b/c. The mkdir results are
// ignored because a folder that exists already makes the call fail; the stat at the end decides.
// An empty name succeeds, since the contact folder is optional.
bool MakeDir(const std::string& d, std::string& err) {
  if (d.empty()) return true;
  std::string cur;
  for (size_t i = 0; i <= d.size(); ++i) {
    if (i == d.size() || d[i] == '/') {
      if (!cur.empty()) ::mkdir(cur.c_str(), 0755);
    }
    if (i < d.size()) cur += d[i];
  }
  struct stat st;
  if (::stat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    err = "cannot create the folder " + d;
    return false;
  }
  return true;
}

}  // namespace

bool Generate(const Options& opt, std::string& err) {
  if (!MakeDir(opt.outDir, err) || !MakeDir(opt.contactDir, err)) return false;
  // The parts that need outside programs and files come first, so that a
  // missing one is reported at once.
  if (!WriteSounds(opt, err)) return false;
  if (!WritePictures(opt, err)) return false;
  if (!WritePalette(opt.outDir, err)) return false;
  if (!opt.contactDir.empty() && !PaletteSheet(opt.contactDir, err)) return false;
  if (!WriteImageSets(opt, err)) return false;
  if (!WriteTexts(opt.outDir, err)) return false;
  return true;
}

}  // namespace datagen
