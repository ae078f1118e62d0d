// The commands of the compressed sprites and the one routine that runs
// them. Every way of drawing a sprite (straight into the frame buffer, pixel
// by pixel through the graphics kernel, in its colours or as a one-colour
// silhouette) runs its commands through RunSpriteCommands, and so does the
// data-set generator when it reads back every sprite it writes.
//
// A sprite (the Data of a block of an image set):
//   offset 0   32-bit little-endian offset of the pixel data from the start
//   offset 4   command bytes
//   (offset)   pixel data: 8-bit colour indices
// Commands, with c the command byte and n = c & 3Fh:
//   00nnnnnn   n = 0 ends the sprite; otherwise skips n pixels (they stay)
//   01nnnnnn   n = 0 ends the line (next line, back to the left column);
//              otherwise copies the next n bytes of the pixel data
//   10nnnnnn   draws the next byte of the pixel data n times
//   11xxxxxx   with the next command byte, w = c * 256 + byte: copies
//              (w >> 10) & 0Fh bytes that start (w & 3FFh) bytes before the
//              current pixel-data position, which does not move (a back
//              reference to pixels already used)
// Example: offset 00000008h, commands 42 40 83 00, pixel data 05 06 07
// draws 5 6 on the first line and 7 7 7 on the second.
//
// The commands are taken as they come, but nothing outside the sprite's box
// is ever written and nothing outside the block is read: pixels that fall
// outside the box or the clip rectangle are left out, a command that wants
// bytes outside the pixel data stops the sprite, and so does any command but
// the end below the box's last line (a block without its end stops there).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gx {

// How a run of a sprite's commands ended.
enum class SpriteEnd : std::uint8_t {
  Complete,     // at the end command
  BelowBox,     // a command below the box's last line
  NoEnd,        // the commands ran out before an end command
  OutsideData,  // a copy, fill or back reference wanted bytes outside the pixel data
  BadOffset,    // the pixel data's offset lies outside the block
};

// The kinds of command, for sinks that count them.
enum class SpriteCommand : std::uint8_t { Skip, LineEnd, Copy, Fill, BackReference };

struct SpriteResult {
  SpriteEnd end = SpriteEnd::Complete;
  bool leftBox = false;  // some pixel fell right of the box and was left out
};

// A rectangle in the sprite's box coordinates, columns x1..x2 - 1 and rows
// y1..y2 - 1.
struct SpriteClip {
  int x1, y1, x2, y2;
};

// Runs the commands of a sprite whose box is boxW x boxH pixels. The sink
// receives the pixels that lie inside clip (which lies inside the box) as
// runs of one line, in box coordinates:
//   sink.Copy(x, y, const std::uint8_t* colours, int n)
//   sink.Fill(x, y, std::uint8_t colour, int n)
// and, when it has one, sink.Command(SpriteCommand) for every command run.
// With flat set every drawn pixel is given as a fill in flatColour.
template <class Sink>
SpriteResult RunSpriteCommands(std::span<const std::uint8_t> block, int boxW, int boxH, SpriteClip clip,
                               Sink& sink, bool flat = false, std::uint8_t flatColour = 0) {
  SpriteResult r;
  const std::size_t size = block.size();
  const std::uint8_t* d = block.data();
  if (size < 4) {
    r.end = SpriteEnd::BadOffset;
    return r;
  }
  const std::size_t pixels = std::size_t(d[0]) | (std::size_t(d[1]) << 8) | (std::size_t(d[2]) << 16) |
                             (std::size_t(d[3]) << 24);
  if (pixels < 4 || pixels > size) {
    r.end = SpriteEnd::BadOffset;
    return r;
  }
  clip.x1 = std::max(clip.x1, 0);
  clip.y1 = std::max(clip.y1, 0);
  clip.x2 = std::min(clip.x2, boxW);
  clip.y2 = std::min(clip.y2, boxH);
  std::size_t c = 4;       // next command byte; the commands end where the pixel data begins
  std::size_t p = pixels;  // next pixel-data byte
  long x = 0;
  int y = 0;
  // The part of a run of n pixels from x that lies inside the clip.
  auto span = [&](long& from, long& count) {
    if (x + count > boxW) r.leftBox = true;
    from = std::max<long>(x, clip.x1);
    const long to = std::min<long>(x + count, clip.x2);
    count = (y >= clip.y1 && y < clip.y2) ? to - from : 0;
  };
  auto copy = [&](const std::uint8_t* src, long n) {
    long from, count = n;
    span(from, count);
    if (count > 0) {
      if (flat) sink.Fill(int(from), y, flatColour, int(count));
      else sink.Copy(int(from), y, src + (from - x), int(count));
    }
    x += n;
  };
  auto fill = [&](std::uint8_t colour, long n) {
    long from, count = n;
    span(from, count);
    if (count > 0) sink.Fill(int(from), y, flat ? flatColour : colour, int(count));
    x += n;
  };
  auto note = [&](SpriteCommand k) {
    if constexpr (requires { sink.Command(k); }) sink.Command(k);
  };
  while (true) {
    if (c >= pixels) {
      r.end = SpriteEnd::NoEnd;
      return r;
    }
    const std::uint8_t b = d[c++];
    const long n = b & 0x3F;
    if (b == 0) return r;
    if (y >= boxH) {
      r.end = SpriteEnd::BelowBox;
      return r;
    }
    switch (b >> 6) {
      case 0:
        note(SpriteCommand::Skip);
        x += n;
        break;
      case 1:
        if (n == 0) {
          note(SpriteCommand::LineEnd);
          ++y;
          x = 0;
          break;
        }
        if (std::size_t(n) > size - p) {
          r.end = SpriteEnd::OutsideData;
          return r;
        }
        note(SpriteCommand::Copy);
        copy(d + p, n);
        p += std::size_t(n);
        break;
      case 2:
        if (p >= size) {
          r.end = SpriteEnd::OutsideData;
          return r;
        }
        note(SpriteCommand::Fill);
        fill(d[p], n);
        ++p;
        break;
      default: {
        if (c >= pixels) {
          r.end = SpriteEnd::NoEnd;
          return r;
        }
        const unsigned w = unsigned(b) * 256 + d[c++];
        const std::size_t count = (w >> 10) & 0x0F;
        const std::size_t back = w & 0x3FF;
        if (back > p - pixels || p - back + count > size) {
          r.end = SpriteEnd::OutsideData;
          return r;
        }
        note(SpriteCommand::BackReference);
        copy(d + (p - back), long(count));
        break;
      }
    }
  }
}

}  // namespace gx
