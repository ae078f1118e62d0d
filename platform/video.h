// The 256-colour indexed display: one frame buffer of bytes that the game's
// graphics kernel and the tool library's screens draw into, shown through a
// 256-entry DAC of 6-bit red, green and blue values. The real back end shows
// it in a window; the headless one keeps it in memory for tests.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Enters a graphics mode of the given size (the frame buffer is cleared to 0).
bool VideoSetMode(int width, int height);
// Leaves graphics for the text console.
void VideoSetTextMode();
bool VideoInGraphics();
int VideoWidth();
int VideoHeight();
// Row-major pixels, VideoWidth() bytes per row; null in text mode.
std::uint8_t* VideoPixels();
// The three at once: the frame buffer (null in text mode) and its size.
struct VideoSurfaceInfo {
  std::uint8_t* pixels;
  int width, height;
};
VideoSurfaceInfo VideoSurface();

// Shows the frame buffer; stands for a wait on the vertical retrace.
void VideoPresent();

// DAC: entries are 6-bit (0..63) red, green, blue triples.
void DacWrite(int first, int count, const std::uint8_t* rgb);
void DacRead(int first, int count, std::uint8_t* rgb);

// Screen blanking (the sequencer's screen-off bit): a blanked screen shows black.
void VideoBlank(bool off);
bool VideoBlanked();

// First line (and pixel) shown at the top left of the window (display start).
void VideoSetDisplayStart(int x, int y);
void VideoGetDisplayStart(int& x, int& y);

// Writes the frame buffer through the DAC as a PNG picture (in text mode the
// console as the window shows it).
bool VideoSavePng(const std::string& path);

// Opens the display: the window of the real back end, or nothing with
// GX_HEADLESS=1. Entering a mode opens it on demand. Without a display and
// without GX_HEADLESS the program ends with a message that says so (exit
// code 1).
void DisplayOpen();
bool DisplayIsOpen();

// A wait for the vertical retrace: the real back end shows the frame and
// waits for the monitor's refresh; headless it returns at once.
void VideoWaitRetrace();
// The 768-byte palette write of the game: waits for the retrace, then
// loads all 256 DAC registers.
void DacWriteAfterRetrace(const std::uint8_t* rgb768);

// The EGA attribute controller's 16 palette registers and the border
// colour (17 bytes, the video BIOS's "set all palette registers"). In the
// 256-colour modes a pixel's low four bits pass through these registers
// before the DAC; they start as the identity.
void EgaSetPalette(const std::uint8_t* regs17);
void EgaGetPalette(std::uint8_t* regs17);

// The picture as the presenter shows it, 8-bit RGB: the frame buffer from
// the display start through the attribute palette and the DAC, each 6-bit
// component v shown as (v << 2) | (v >> 4); black while blanked. In text
// mode the console drawn with the bitmap font (640 x 400).
void VideoCompose(std::uint8_t* rgb, int& width, int& height);
// Size of the picture VideoCompose writes.
void VideoComposeSize(int& width, int& height);
// Number of frames presented since the start (tests of retrace waits).
long VideoPresentCount();

}  // namespace platform
