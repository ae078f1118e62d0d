/*
 * Turns 8-bit pictures, sprites and sound samples into byte streams, and plays sprites back to
 * check them. A sprite becomes two streams built side by side, commands and pixel data, joined at
 * the end behind the offset of the second; EncodeBlock then puts size and centre fields in front
 * of such data. DecodeSprite runs the commands through the game's own interpreter onto a canvas.
 * Numbers are stored low byte first, except the two-byte back reference command.
 */
#include "datagen/codec.h"

#include "game/mvsprite_commands.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace datagen {

// Keeps the low 16 bits only, so a negative value converted to unsigned is stored in two's
// complement: -1 becomes FF FF.
void Put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v & 0xFF));
  b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}

namespace {

unsigned Get16(const std::uint8_t* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

}  // namespace

// ---------------------------------------------------------------- PCX

Bytes EncodePcx(const Image8& img, const Palette& pal) {
  Bytes out(128, 0);
  const int bpl = img.w + (img.w & 1);  // lines are an even number of bytes
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  auto set16 = [&](int off, unsigned v) {
    out[off] = std::uint8_t(v & 0xFF);
    out[off + 1] = std::uint8_t(v >> 8);
  };
  set16(4, 0);
  set16(6, 0);
  // The header holds the last column and row, not the size: a width of 640 is stored as 639.
  set16(8, unsigned(img.w - 1));
  set16(10, unsigned(img.h - 1));
  set16(12, 72);
  set16(14, 72);
  for (int i = 0; i < 48; ++i) out[16 + i] = pal[i];  // first 16 colours
  out[65] = 1;
  set16(66, unsigned(bpl));
  set16(68, 1);  // colour picture
  for (int y = 0; y < img.h; ++y) {
    std::vector<std::uint8_t> line(bpl, 0);
    std::memcpy(line.data(), &img.px[size_t(y) * img.w], size_t(img.w));
    int x = 0;
    while (x < bpl) {
      // Runs stay within one line and stop at 63, the most that fits in the six bits below 0xC0.
      int n = 1;
      while (x + n < bpl && n < 63 && line[x + n] == line[x]) ++n;
      // A lone byte of 0xC0 or more would read as a run count, so it is written as a run of one:
      // C5 becomes C1 C5.
      if (n > 1 || line[x] >= 0xC0) {
        out.push_back(std::uint8_t(0xC0 | n));
        out.push_back(line[x]);
      } else {
        out.push_back(line[x]);
      }
      x += n;
    }
  }
  out.push_back(12);
  out.insert(out.end(), pal.begin(), pal.end());
  return out;
}

// ------------------------------------------------------------ Sprites

Bytes EncodeSprite(const Image8& img, SpriteStats* stats) {
  // Colour 0 is transparent and becomes skips. An image with nothing else leaves lastRow at -1 and
  // yields just the offset 5 and the end command.
  Bytes cmd;
  Bytes pix;
  SpriteStats st;
  // Last row that draws anything: trailing empty rows need no commands.
  int lastRow = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (img.at(x, y) != 0) lastRow = y;

  std::vector<std::uint8_t> lit;  // literal bytes waiting to be written
  // The pixel data as it will stand (written bytes and waiting literals),
  // with the positions of every three-byte sequence in it.
  std::vector<std::uint8_t> all;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> chains;
  size_t indexed = 0;
  // Every byte bound for pix, directly or through lit, must also pass through here once and in the
  // same order, or the back reference offsets go wrong.
  auto append = [&](std::uint8_t v) {
    all.push_back(v);
    while (indexed + 3 <= all.size()) {
      const std::uint32_t k = all[indexed] | (std::uint32_t(all[indexed + 1]) << 8) |
                              (std::uint32_t(all[indexed + 2]) << 16);
      chains[k].push_back(std::uint32_t(indexed));
      ++indexed;
    }
  };
  // Must run before any other command is written, so that commands and pixel data stay in step.
  // 100 waiting bytes give 7F and 65 (63 and 37); an empty list gives nothing, since a copy of
  // zero means next line.
  auto flushLiteral = [&] {
    size_t i = 0;
    while (i < lit.size()) {
      size_t n = std::min<size_t>(63, lit.size() - i);
      cmd.push_back(std::uint8_t(0x40 | n));
      pix.insert(pix.end(), lit.begin() + long(i), lit.begin() + long(i + n));
      ++st.literals;
      i += n;
    }
    lit.clear();
  };

  for (int y = 0; y <= lastRow; ++y) {
    int x = 0;
    // Transparent pixels after the last opaque one need no skip, because the line end follows.
    int lastX = -1;
    for (int i = 0; i < img.w; ++i)
      if (img.at(i, y) != 0) lastX = i;
    while (x <= lastX) {
      if (img.at(x, y) == 0) {
        flushLiteral();
        int n = 0;
        while (x + n <= lastX && img.at(x + n, y) == 0) ++n;
        x += n;
        // The count is at least 1 here; a skip of 0 would be the end of the sprite.
        while (n > 0) {
          int k = std::min(n, 63);
          cmd.push_back(std::uint8_t(k));
          ++st.skips;
          n -= k;
        }
        continue;
      }
      // Opaque span from x.
      int spanEnd = x;
      while (spanEnd <= lastX && img.at(spanEnd, y) != 0) ++spanEnd;
      const std::uint8_t* row = &img.px[size_t(y) * img.w];
      int run = 1;
      while (x + run < spanEnd && run < 63 && row[x + run] == row[x]) ++run;
      // Longest match among the pixel data before the current position
      // (written and waiting literals alike), found through an index of
      // three-byte sequences.
      int bestLen = 0, bestOff = 0;
      if (x + 2 < spanEnd) {
        // The command has four bits for the length, hence 15, and ten for the offset, hence the
        // limit of 1023 below.
        const int maxLen = std::min(15, spanEnd - x);
        const long base = long(all.size());
        const std::uint32_t key = row[x] | (std::uint32_t(row[x + 1]) << 8) | (std::uint32_t(row[x + 2]) << 16);
        auto it = chains.find(key);
        if (it != chains.end()) {
          const auto& v = it->second;
          int tried = 0;
          // Positions were added in rising order, so this goes from the nearest back: the first
          // one too far ends the search, and ties keep the smaller offset. At most 64 are tried,
          // to bound the time on repetitive images.
          for (auto r = v.rbegin(); r != v.rend() && tried < 64; ++r, ++tried) {
            const long s = long(*r);
            const long off = base - s;
            if (off > 1023) break;
            int len = 0;
            while (len < maxLen && len < off && all[size_t(s + len)] == row[x + len]) ++len;
            if (len > bestLen) {
              bestLen = len;
              bestOff = int(off);
            }
          }
        }
      }
      // On a tie the fill wins; it takes one command byte and one pixel byte.
      if (run >= 3 && run >= bestLen) {
        flushLiteral();
        cmd.push_back(std::uint8_t(0x80 | run));
        pix.push_back(row[x]);
        append(row[x]);
        ++st.fills;
        x += run;
      } else if (bestLen >= (lit.empty() ? 3 : 4)) {
        // Two command bytes in place of the pixels; inside a literal run it
        // also costs the command that starts the next run.
        flushLiteral();
        // Length 5 at offset 300 gives D52C, written D5 2C: the high byte leads because its top
        // two bits mark the command. Nothing is appended, as the pixels are already in the data.
        const unsigned w = 0xC000u | (unsigned(bestLen) << 10) | unsigned(bestOff);
        cmd.push_back(std::uint8_t(w >> 8));
        cmd.push_back(std::uint8_t(w & 0xFF));
        ++st.backrefs;
        x += bestLen;
      } else {
        lit.push_back(row[x]);
        append(row[x]);
        ++x;
      }
    }
    flushLiteral();
    if (y < lastRow) cmd.push_back(0x40);  // next line
  }
  cmd.push_back(0x00);  // end of sprite
  Bytes out;
  // The offset counts from the start of the sprite and includes its own four bytes: 10 command
  // bytes give 14.
  Put32(out, std::uint32_t(4 + cmd.size()));
  out.insert(out.end(), cmd.begin(), cmd.end());
  out.insert(out.end(), pix.begin(), pix.end());
  if (stats) stats->Add(st);
  return out;
}

// Untouched pixels stay -1, which keeps them apart from a drawn colour 0. On failure err is set
// and stats is left alone, but the canvas may already be partly drawn.
bool DecodeSprite(const std::uint8_t* data, size_t size, int w, int h, std::vector<int>& canvas,
                  std::string& err, SpriteStats* stats) {
  if (w < 0 || h < 0 || w > 4096 || h > 4096) {
    err = "sprite box of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    return false;
  }
  canvas.assign(size_t(w) * h, -1);
  // Draws straight into the caller's canvas without bounds checks, relying on the clip to the
  // whole box passed below. Line ends are not counted, just as in EncodeSprite.
  struct Canvas {
    std::vector<int>& px;
    int w;
    SpriteStats st;
    void Copy(int x, int y, const std::uint8_t* src, int n) {
      for (int i = 0; i < n; ++i) px[size_t(y) * w + x + i] = src[i];
    }
    void Fill(int x, int y, std::uint8_t colour, int n) {
      for (int i = 0; i < n; ++i) px[size_t(y) * w + x + i] = colour;
    }
    void Command(gx::SpriteCommand k) {
      switch (k) {
        case gx::SpriteCommand::Skip: ++st.skips; break;
        case gx::SpriteCommand::Copy: ++st.literals; break;
        case gx::SpriteCommand::Fill: ++st.fills; break;
        case gx::SpriteCommand::BackReference: ++st.backrefs; break;
        case gx::SpriteCommand::LineEnd: break;
      }
    }
  } sink{canvas, w, {}};
  const gx::SpriteResult r = gx::RunSpriteCommands({data, size}, w, h, gx::SpriteClip{0, 0, w, h}, sink);
  switch (r.end) {
    case gx::SpriteEnd::Complete: break;
    case gx::SpriteEnd::BelowBox: err = "sprite goes on below its box"; return false;
    case gx::SpriteEnd::NoEnd: err = "commands run into the pixel data without an end"; return false;
    case gx::SpriteEnd::OutsideData: err = "a command reads outside the pixel data"; return false;
    case gx::SpriteEnd::BadOffset: err = "pixel data offset outside the sprite"; return false;
  }
  // Tested apart from the end state, since a sprite can finish properly and still have drawn too
  // far right.
  if (r.leftBox) {
    err = "sprite draws right of its box";
    return false;
  }
  if (stats) stats->Add(sink.st);
  return true;
}

Bytes EncodeBlock(const SpriteBlock& b) {
  Bytes out;
  // The size includes this field and the five 16-bit ones, 4 + 10 bytes: 100 bytes of data give
  // 114.
  Put32(out, std::uint32_t(14 + b.data.size()));
  Put16(out, unsigned(b.sizeXY));
  Put16(out, unsigned(b.sizeX));
  Put16(out, unsigned(b.sizeY));
  Put16(out, unsigned(b.centerX));
  Put16(out, unsigned(b.centerY));
  out.insert(out.end(), b.data.begin(), b.data.end());
  return out;
}

// ---------------------------------------------------------------- VOC

Bytes EncodeVoc(const std::vector<std::uint8_t>& samples) {
  static const char sig[] = "Creative Voice File\x1A";
  // Takes 19 letters and the 1A, leaving out the string's closing zero; with three 16-bit fields
  // the header is 26 bytes.
  Bytes out(sig, sig + 20);
  out.reserve(samples.size() + 40);
  Put16(out, 26);       // first data block
  Put16(out, 0x010A);   // version 1.10
  Put16(out, 0x1129);   // check: ~version + 1234h
  // The length also covers the time constant and packing bytes, and has only 24 bits in the file.
  const std::uint32_t blockLen = std::uint32_t(samples.size() + 2);
  out.push_back(1);     // sound data
  out.push_back(std::uint8_t(blockLen & 0xFF));
  out.push_back(std::uint8_t((blockLen >> 8) & 0xFF));
  out.push_back(std::uint8_t((blockLen >> 16) & 0xFF));
  // Integer division: a rate of 10000 would give 256 - 100 = 156.
  out.push_back(std::uint8_t(256 - 1000000 / kSampleRate));  // time constant
  out.push_back(0);     // 8-bit unpacked
  out.insert(out.end(), samples.begin(), samples.end());
  out.push_back(0);     // terminator
  return out;
}

}  // namespace datagen
