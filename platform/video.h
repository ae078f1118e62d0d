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

// Writes the frame buffer through the DAC as a PNG picture.
bool VideoSavePng(const std::string& path);

}  // namespace platform
