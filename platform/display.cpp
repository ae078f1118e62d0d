// The display layer: the indexed frame buffer, the DAC, blanking, display
// start, the attribute palette and the text console's picture, shown by the
// SDL back end or kept in memory when headless.
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/exitchain.h"
#include "platform/fontdata.h"
#include "platform/input_internal.h"
#include "platform/video.h"

namespace platform {
namespace {

// The whole state of the display. pixels holds w x h palette indexes, one byte each, row after
// row; dac holds 256 RGB triples of 6-bit levels. ega redirects the low four bits of an index when
// a picture is composed; its entry 16 is only stored and read back.
struct Display {
  int w = 0, h = 0;
  bool graphics = false, blank = false, open = false;
  int dsx = 0, dsy = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t dac[768] = {};
  std::uint8_t ega[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
  long presents = 0;
  std::vector<std::uint8_t> rgb;
  std::chrono::steady_clock::time_point lastShow{};
};
Display& D() {
  static Display d;
  return d;
}

// The 16 colours of the text mode (the attribute palette's defaults
// through the DAC of mode 3).
const std::uint8_t kTextRgb[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

// The palette a 256-colour mode set loads: the 16 text colours, 16 greys,
// then 24 hues at three intensities and three saturations, then black.
void LoadDefaultDac(std::uint8_t* dac) {
  std::memset(dac, 0, 768);
  // The DAC holds 6-bit levels, so the 8-bit text colours lose their two low bits: 170 becomes 42,
  // which Expand turns back into 170.
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) dac[i * 3 + c] = kTextRgb[i][c] >> 2;
  static const std::uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) dac[(16 + i) * 3] = dac[(16 + i) * 3 + 1] = dac[(16 + i) * 3 + 2] = greys[i];
  static const std::uint8_t levels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Hue steps around the wheel as indices into a level row (r, g, b).
  static const std::uint8_t hues[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  // Nine level rows of 24 hues fill entries 32 to 247; 248 to 255 stay black from the memset.
  int n = 32;
  for (auto& lv : levels)
    for (auto& hu : hues) {
      // A hue picks one of the row's five levels for each channel: entry 32 takes hue {0, 0, 4}
      // from {0, 16, 31, 47, 63} and becomes 0, 0, 63, a full blue.
      for (int c = 0; c < 3; ++c) dac[n * 3 + c] = lv[hu[c]];
      ++n;
    }
}

// Widens a 6-bit level to 8 bits by repeating its top two bits at the bottom, so that 63 gives 255
// and not 252.
std::uint8_t Expand(std::uint8_t v) { return static_cast<std::uint8_t>(((v & 63) << 2) | ((v & 63) >> 4)); }

void ComposeText(std::uint8_t* rgb) {
  int ccol, crow;
  ConsoleCursor(ccol, crow);
  for (int row = 0; row < kConsoleRows; ++row)
    for (int col = 0; col < kConsoleCols; ++col) {
      ConsoleCellValue c = ConsoleCell(col, row);
      const std::uint8_t* fg = kTextRgb[c.attr & 15];
      // Bit 7 of the attribute is the blink flag, so the mask keeps it out of the background
      // colour.
      const std::uint8_t* bg = kTextRgb[(c.attr >> 4) & 7];
      for (int y = 0; y < 16; ++y) {
        // Each line of the 8 x 8 font is drawn twice, which gives cells of 8 x 16 and a picture of
        // 640 x 400.
        std::uint8_t bits = fontdata::kBitmap8x8[c.ch][y / 2];
        bool cursor = row == crow && col == ccol && y >= 13 && y <= 14;
        std::uint8_t* p = rgb + ((row * 16 + y) * 640 + col * 8) * 3;
        for (int x = 0; x < 8; ++x, p += 3) {
          const std::uint8_t* src = (cursor || (bits & (0x80 >> x))) ? fg : bg;
          p[0] = src[0];
          p[1] = src[1];
          p[2] = src[2];
        }
      }
    }
}

void Show(bool vsync) {
  Display& d = D();
  if (!d.open || Headless()) return;
  int w, h;
  VideoComposeSize(w, h);
  d.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  VideoCompose(d.rgb.data(), w, h);
  backend::Present(d.rgb.data(), w, h, vsync);
  // InputPump measures from this moment, so a frame presented by the program also puts off the
  // next automatic refresh.
  d.lastShow = std::chrono::steady_clock::now();
}

}  // namespace

void DisplayOpen() {
  Display& d = D();
  // Open once; again only when the window was closed by the exit chain.
  if (d.open && (Headless() || backend::IsOpen())) return;
  if (!Headless()) {
    std::string err;
    if (!backend::Open(err)) {
      std::fprintf(stderr, "No display available (%s). Set GX_HEADLESS=1 to run without a window.\n",
                   err.c_str());
      std::fflush(stderr);
      Halt(kExitFailure);
    }
  }
  d.open = true;
}

bool DisplayIsOpen() { return D().open; }

bool VideoSetMode(int width, int height) {
  // Checked before anything changes, so a refused size leaves the current mode and picture as they
  // were.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  DisplayOpen();
  Display& d = D();
  d.w = width;
  d.h = height;
  // May move the buffer, so a pointer taken from VideoPixels or VideoSurface before a mode set
  // must not be used after it.
  d.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  d.graphics = true;
  d.blank = false;
  d.dsx = d.dsy = 0;
  LoadDefaultDac(d.dac);
  for (int i = 0; i < 16; ++i) d.ega[i] = static_cast<std::uint8_t>(i);
  d.ega[16] = 0;
  return true;
}

void VideoSetTextMode() {
  DisplayOpen();
  Display& d = D();
  // The frame buffer keeps its memory, but VideoPixels, VideoWidth and VideoHeight answer null or
  // 0 until the next graphics mode set.
  d.graphics = false;
  d.blank = false;
  d.dsx = d.dsy = 0;
  ConsoleReset();
}

bool VideoInGraphics() { return D().graphics; }
int VideoWidth() { return D().graphics ? D().w : 0; }
int VideoHeight() { return D().graphics ? D().h : 0; }
std::uint8_t* VideoPixels() { return D().graphics ? D().pixels.data() : nullptr; }
VideoSurfaceInfo VideoSurface() {
  Display& d = D();
  if (!d.graphics) return {nullptr, 0, 0};
  return {d.pixels.data(), d.w, d.h};
}

void VideoPresent() {
  // Counted before Show, which returns early when headless, so the count goes on without a window
  // too.
  ++D().presents;
  Show(true);
}

// Waiting for the retrace is what puts a finished frame on the screen: code that draws into the
// buffer and then waits needs no separate present.
void VideoWaitRetrace() { VideoPresent(); }

long VideoPresentCount() { return D().presents; }

void DacWrite(int first, int count, const std::uint8_t* rgb) {
  if (!rgb || first < 0 || first > 255 || count <= 0) return;
  // Cuts the range at the end of the table: first 250 with count 10 writes entries 250 to 255 and
  // reads only 18 bytes of rgb.
  if (count > 256 - first) count = 256 - first;
  for (int i = 0; i < count * 3; ++i) D().dac[first * 3 + i] = rgb[i] & 63;
}

void DacRead(int first, int count, std::uint8_t* rgb) {
  if (!rgb || first < 0 || first > 255 || count <= 0) return;
  if (count > 256 - first) count = 256 - first;
  for (int i = 0; i < count * 3; ++i) rgb[i] = D().dac[first * 3 + i];
}

void DacWriteAfterRetrace(const std::uint8_t* rgb768) {
  // The frame goes out with the old colours first; the new ones take effect from the next time a
  // picture is composed.
  VideoWaitRetrace();
  DacWrite(0, 256, rgb768);
}

void EgaSetPalette(const std::uint8_t* regs17) {
  if (!regs17) return;
  for (int i = 0; i < 17; ++i) D().ega[i] = regs17[i] & 63;
}

void EgaGetPalette(std::uint8_t* regs17) {
  if (regs17) std::memcpy(regs17, D().ega, 17);
}

void VideoBlank(bool off) { D().blank = off; }
bool VideoBlanked() { return D().blank; }

void VideoSetDisplayStart(int x, int y) {
  D().dsx = x;
  D().dsy = y;
}
void VideoGetDisplayStart(int& x, int& y) {
  x = D().dsx;
  y = D().dsy;
}

void VideoComposeSize(int& width, int& height) {
  if (D().graphics) {
    width = D().w;
    height = D().h;
  } else {
    width = 640;
    height = 400;
  }
}

void VideoCompose(std::uint8_t* rgb, int& width, int& height) {
  Display& d = D();
  // width and height are results here, not limits. The caller must size rgb beforehand to width x
  // height x 3 bytes, as VideoComposeSize reports them.
  VideoComposeSize(width, height);
  std::size_t n = static_cast<std::size_t>(width) * height * 3;
  // Blanking only hides the picture: buffer, DAC and console keep their contents and show again
  // once it is switched off.
  if (d.blank) {
    std::memset(rgb, 0, n);
    return;
  }
  if (!d.graphics) {
    ComposeText(rgb);
    return;
  }
  // Lines beyond the end of the frame buffer show as black.
  for (int y = 0; y < height; ++y) {
    long sy = static_cast<long>(y) + d.dsy;
    std::uint8_t* out = rgb + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, out += 3) {
      long sx = static_cast<long>(x) + d.dsx;
      std::uint8_t p = 0;
      if (sy >= 0 && sy < d.h && sx >= 0 && sx < d.w) p = d.pixels[static_cast<std::size_t>(sy) * d.w + sx];
      else { out[0] = out[1] = out[2] = 0; continue; }
      // Only the low four bits pass through the attribute palette: with ega[3] = 5, index 0x43
      // takes its colour from DAC entry 0x45. After a mode set the table maps each value to
      // itself.
      p = static_cast<std::uint8_t>((p & 0xF0) | (d.ega[p & 0x0F] & 0x0F));
      out[0] = Expand(d.dac[p * 3]);
      out[1] = Expand(d.dac[p * 3 + 1]);
      out[2] = Expand(d.dac[p * 3 + 2]);
    }
  }
}

bool VideoSavePng(const std::string& path) {
  Display& d = D();
  int w, h;
  VideoComposeSize(w, h);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  if (d.graphics) {
    // The frame buffer itself through the DAC, whatever the blanking and
    // the display start.
    for (std::size_t i = 0; i < d.pixels.size(); ++i) {
      std::uint8_t p = d.pixels[i];
      for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = Expand(d.dac[p * 3 + c]);
    }
  } else {
    ComposeText(rgb.data());
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    // Also reached when only one of the two structures could be made; libpng accepts the null
    // pointers.
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  // libpng reports an error by jumping back to this point with a non-zero value, so a failure in
  // the png calls below ends in this clean-up. It has to be set before the first of them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * w * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a full disk may show only here.
  return std::fclose(f) == 0;
}

namespace detail {

void InputPump() {
  // With fast waits a busy wait's every pump moves the clock on a little,
  // so waits on the clock end soon as well.
  if (FastWaits()) IdleWait();
  ScriptFeed();
  if (!Headless() && backend::IsOpen()) {
    backend::Poll();
    // Screens drawn without a retrace wait (menus, the text console) are
    // refreshed about 60 times a second while the program pumps.
    if (std::chrono::steady_clock::now() - D().lastShow > std::chrono::milliseconds(16)) Show(false);
  }
}

// Headless there is no window to poll, so input can come only from a script that still has
// something pending.
bool InputCanArrive() { return !Headless() || ScriptPending(); }

}  // namespace detail
}  // namespace platform
