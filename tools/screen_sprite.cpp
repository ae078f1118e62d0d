// Run-length sprites and the bitmap fonts made of them.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/dosfile.h"
#include "tools/screen.h"

namespace tools {

namespace {

// Writes low byte first into a block that must already reach at + 1; nothing here makes it grow.
void Put16(std::vector<Byte>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<Byte>(v & 0xFF);
  b[at + 1] = static_cast<Byte>((v >> 8) & 0xFF);
}
void Put32(std::vector<Byte>& b, std::size_t at, Dword v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<Byte>((v >> (8 * i)) & 0xFF);
}
// Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8.
Dword Padded(Dword n) { return (n + 3) & ~Dword(3); }

// Reads little-endian words from a file held in memory; any read past its
// end marks the reader failed.
class WordReader {
 public:
  // Holds a reference only, so the data must outlive the reader and the pointers that Take
  // returns.
  WordReader(const std::vector<Byte>& data) : d_(data) {}
  Word Next() {
    // A failed read returns 0 and does not advance. The failure mark is not cleared again, so a
    // caller may make several reads and test failed() once before using the values.
    if (at_ + 2 > d_.size()) {
      failed_ = true;
      return 0;
    }
    Word v = static_cast<Word>(d_[at_] | (d_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  const Byte* Take(std::size_t n) {
    if (at_ + n > d_.size()) {
      failed_ = true;
      return nullptr;
    }
    const Byte* p = d_.data() + at_;
    at_ += n;
    return p;
  }
  bool failed() const { return failed_; }

 private:
  const std::vector<Byte>& d_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

// -------------------------------------------------------------- sprite ----

std::unique_ptr<sprite_header> sprite_header::from_bytes(const Byte* data, std::size_t size) {
  if (!data) return nullptr;
  return from_block(std::vector<Byte>(data, data + size));
}

// Takes over the block and checks it through the sprite's own accessors. The order matters: each
// test proves that the bytes read by the next step exist. display relies on these checks and makes
// none of its own on the runs.
std::unique_ptr<sprite_header> sprite_header::from_block(std::vector<Byte> block) {
  const std::size_t size = block.size();
  // Must come before size(), which reads bytes 12 to 15 of the header.
  if (size < kHeaderSize) return nullptr;
  std::unique_ptr<sprite_header> s(new sprite_header(std::move(block)));
  if (s->size() != size) return nullptr;
  const std::size_t width = s->width(), height = s->height();
  if (kHeaderSize + 4 * height > size) return nullptr;
  for (std::size_t r = 0; r < height; ++r) {
    std::size_t at = s->row_offset(static_cast<int>(r));
    // A row record must start behind the row table and have room for its run count and first X.
    if (at < kHeaderSize + 4 * height || at + 4 > size) return nullptr;
    std::size_t runs = s->Get16(at);
    std::size_t x = s->Get16(at + 2);
    at += 4;
    for (std::size_t k = 0; k < runs; ++k) {
      if (at + 4 > size) return nullptr;
      Byte flags = s->Block[at];
      // Ten pixels are stored as 2 in the count byte and 2 in bits 2-3, so 2 * 4 + 2 = 10, with a
      // pad of 2 to reach 12.
      std::size_t count = static_cast<std::size_t>(s->Block[at + 1]) * 4 + ((flags >> 2) & 3);
      std::size_t pad = flags & 3;
      if ((flags & 0xF0) != 0 || count < 1 || count > 255 || pad != ((4 - count % 4) % 4)) return nullptr;
      std::size_t gap = s->Get16(at + 2);
      at += 4;
      if (at + count + pad > size) return nullptr;
      if (x + count > width) return nullptr;  // every pixel inside the sprite's width
      at += count + pad;
      // x follows the runs across the row, so each run is tested at the column where it will be
      // drawn. The gap after the last run leads to no pixels and is not limited.
      x += count + gap;
    }
  }
  return s;
}

// Works in two passes over the clip area: the first finds the runs and the exact size, the second
// writes them into a block allocated once. An empty clip area gives null.
std::unique_ptr<sprite_header> screen::build_sprite(char transparent_color) const {
  const int w = Clip_size.x(), h = Clip_size.y();
  if (w < 1 || h < 1) return nullptr;
  const Byte t = static_cast<Byte>(transparent_color);
  // The runs of each row: where they start and how many pixels they hold
  // (a run of more than 255 pixels is cut into pieces of 255 and the rest).
  struct Run {
    int x, count;
  };
  std::vector<std::vector<Run>> rows(static_cast<std::size_t>(h));
  // Each row costs 8 bytes before its runs: 4 in the row table and 4 for the head of its record.
  // The sum is kept in 64 bits so that it can be compared with the 32-bit limit below without
  // wrapping.
  unsigned long long total = sprite_header::kHeaderSize + 8ull * static_cast<unsigned>(h);
  for (int y = 0; y < h; ++y) {
    const Byte* px = address(Clip_location.x(), Clip_location.y() + y);
    auto& runs = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < w;) {
      if (px[x] == t) {
        ++x;
        continue;
      }
      int start = x;
      while (x < w && px[x] != t) ++x;
      // A run of 600 pixels becomes pieces of 255, 255 and 90, which add 260, 260 and 96 bytes
      // with their heads and pads.
      for (int at = start; at < x; at += 255) {
        int n = std::min(255, x - at);
        runs.push_back(Run{at, n});
        total += 4 + Padded(static_cast<Dword>(n));
      }
    }
  }
  if (total > 0xFFFFFFFFull) fatal("Out of memory for sprites!");
  std::vector<Byte> b;
  try {
    b.assign(static_cast<std::size_t>(total), 0);
  } catch (const std::bad_alloc&) {
    fatal("Out of memory for sprites!");
  }
  // The header, field by field; the address fields hold nothing.
  Put16(b, 0, static_cast<unsigned>(w));
  Put16(b, 2, static_cast<unsigned>(h));
  Put32(b, 4, 0);
  Put32(b, 8, 0);
  Put32(b, 12, static_cast<Dword>(total));
  Put16(b, 16, 0);
  Put16(b, 18, 0);
  std::size_t at = sprite_header::kHeaderSize + 4 * static_cast<std::size_t>(h);
  for (int y = 0; y < h; ++y) {
    // The table entry is written when the row begins, since its offset depends on the length of
    // all the rows before it.
    Put32(b, sprite_header::kHeaderSize + 4 * static_cast<std::size_t>(y), static_cast<Dword>(at));
    const auto& runs = rows[static_cast<std::size_t>(y)];
    // The pointer is fetched again because mapping later rows in the first pass may have changed
    // the page.
    const Byte* px = address(Clip_location.x(), Clip_location.y() + y);
    Put16(b, at, static_cast<unsigned>(runs.size()));
    Put16(b, at + 2, runs.empty() ? 0u : static_cast<unsigned>(runs[0].x));
    at += 4;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      const Run& r = runs[k];
      unsigned pad = (4 - r.count % 4) % 4;
      // For 10 pixels the pad is 2 and the remainder 2, so the flags are 2 | (2 << 2) = 10 and the
      // next byte is 2. This must stay in step with the reading in from_block and display.
      b[at] = static_cast<Byte>(pad | ((r.count % 4) << 2));
      b[at + 1] = static_cast<Byte>(r.count / 4);
      // The gap counts the transparent pixels up to the next run; it is 0 between the pieces of a
      // cut run and after the last one.
      unsigned gap = k + 1 < runs.size() ? static_cast<unsigned>(runs[k + 1].x - (r.x + r.count)) : 0u;
      Put16(b, at + 2, gap);
      at += 4;
      std::memcpy(&b[at], px + r.x, static_cast<std::size_t>(r.count));
      // The pad bytes are stepped over and keep the zeros the block was filled with.
      at += static_cast<std::size_t>(r.count) + pad;
    }
  }
  return std::unique_ptr<sprite_header>(new sprite_header(std::move(b)));
}

void screen::display(point p, const sprite_header& sprite) {
  // Unlike the other drawing operations this one works in screen coordinates, so it compares with
  // Clip_location and does not use Clip_offset.
  const long X = static_cast<long>(Viewport_location.x()) + p.x();
  const long Y = static_cast<long>(Viewport_location.y()) + p.y();
  const long W = sprite.width(), H = sprite.height();
  if (W == 0) return;  // no pixels in any row
  // Drawn only when it lies wholly within the clip area's columns.
  if (X < Clip_location.x() || X + W - 1 > Clip_location.x() + Clip_size.x() - 1) return;
  // Rows above and below the clip area are left out.
  long first = std::max<long>(0, Clip_location.y() - Y);
  long last = std::min<long>(H - 1, Clip_location.y() + Clip_size.y() - 1 - Y);
  if (first > last) return;
  const std::vector<Byte>& b = sprite.bytes();
  for (long r = first; r <= last; ++r) {
    Byte* dest = address(static_cast<int>(X), static_cast<int>(Y + r));
    std::size_t at = sprite.row_offset(static_cast<int>(r));
    unsigned runs = static_cast<unsigned>(b[at] | (b[at + 1] << 8));
    // Moves to the row's first run; transparent pixels are skipped by moving dest, so what is on
    // the screen there remains.
    dest += static_cast<unsigned>(b[at + 2] | (b[at + 3] << 8));
    at += 4;
    for (unsigned k = 0; k < runs; ++k) {
      Byte flags = b[at];
      std::size_t count = static_cast<std::size_t>(b[at + 1]) * 4 + ((flags >> 2) & 3);
      unsigned gap = static_cast<unsigned>(b[at + 2] | (b[at + 3] << 8));
      at += 4;
      std::memcpy(dest, &b[at], count);  // the pixels; the pad is skipped
      at += count + (flags & 3);
      // The last gap is not added, as no run follows it and its value is not checked.
      if (k + 1 < runs) dest += count + gap;
    }
  }
  shown();
}

// ---------------------------------------------------------------- font ----

font::font() : Id(32000), Number_of_characters(0), Size(0, 0), Spacing(1) {}

font::font(unsigned number_of_characters, point size, unsigned id)
    : Id(static_cast<Word>(id)), Number_of_characters(static_cast<Word>(number_of_characters)), Size(size), Spacing(1) {
  try {
    // Sized by the stored 16-bit count, not the argument, so that the table and
    // Number_of_characters agree. Every code starts without a glyph.
    Image.resize(Number_of_characters);
  } catch (const std::bad_alloc&) {
    fatal("Out of memory in font constructon!");
  }
}

font::font(const font& o) : Id(o.Id), Number_of_characters(o.Number_of_characters), Size(o.Size), Spacing(o.Spacing) {
  Image.resize(o.Image.size());
  // Each glyph is duplicated, since the table owns its sprites; codes without one stay null.
  for (std::size_t i = 0; i < o.Image.size(); ++i)
    if (o.Image[i]) Image[i].reset(new sprite_header(*o.Image[i]));
}

font& font::operator=(const font& o) {
  if (this == &o) return *this;
  // The full copy is made before any member changes, so running out of memory while copying leaves
  // this font as it was.
  font copy(o);
  Id = copy.Id;
  Number_of_characters = copy.Number_of_characters;
  Size = copy.Size;
  Spacing = copy.Spacing;
  Image = std::move(copy.Image);
  return *this;
}

font::~font() = default;

void font::set_image(unsigned code, std::unique_ptr<sprite_header> glyph) {
  // For a code outside the font the glyph is destroyed on return, because ownership has already
  // passed to this call.
  if (code < Number_of_characters) Image[code] = std::move(glyph);
}

const sprite_header* font::image(unsigned code) const {
  return code < Image.size() ? Image[code].get() : nullptr;
}

// The old glyphs go first, and the new count, id, size and table are stored only after the whole
// file has been accepted. The spacing is not in the file and keeps its value.
void font::load(string& file_name) {
  Image.clear();
  Number_of_characters = 0;
  auto data = platform::ReadBinaryFile(file_name.c_str());
  if (!data) fatal("Error: can't load font!");
  WordReader in(*data);
  Word count = in.Next();
  Word id = in.Next();
  Word cw = in.Next();
  Word ch = in.Next();
  std::vector<std::unique_ptr<sprite_header>> table(count);
  for (unsigned i = 0; i < count && !in.failed(); ++i) {
    in.Next();  // the code word; its value is not checked
    // Zero means the code has no glyph, and its entry ends here without a byte count.
    Word present = in.Next();
    if (in.failed()) break;
    if (present == 0) continue;
    Word bytes = in.Next();
    const Byte* glyph = in.Take(bytes);
    if (in.failed()) break;
    // The file's byte count must equal the size in the sprite's own header, or from_block refuses
    // it.
    table[i] = sprite_header::from_bytes(glyph, bytes);
    if (!table[i]) fatal("Error: can't load font!");  // not a sound sprite
  }
  if (in.failed()) fatal("Error: can't load font!");  // the file ends early
  Number_of_characters = count;
  Id = id;
  Size = point(static_cast<Integer>(cw), static_cast<Integer>(ch));
  Image = std::move(table);
}

// Writes the layout that load reads: four words of header, then an entry per code. Two codes of
// which only the first has a glyph, of 40 bytes, take 8 + 46 + 4 = 58 bytes.
void font::save(string& file_name) {
  std::vector<Byte> out;
  auto word = [&out](unsigned v) {
    out.push_back(static_cast<Byte>(v & 0xFF));
    out.push_back(static_cast<Byte>((v >> 8) & 0xFF));
  };
  word(Number_of_characters);
  word(Id);
  word(static_cast<Word>(Size.x()));
  word(static_cast<Word>(Size.y()));
  for (unsigned i = 0; i < Number_of_characters; ++i) {
    word(i);
    const sprite_header* g = image(i);
    if (!g) {
      word(0);
      continue;
    }
    // The file counts a glyph's bytes in 16 bits; a larger glyph cannot be
    // stored and is not cut.
    if (g->size() > 0xFFFF) fatal("Error: can't save font!");
    word(1);
    word(g->size());
    out.insert(out.end(), g->bytes().begin(), g->bytes().end());
  }
  // The file is built in memory first, so an oversized glyph is found before anything is written.
  if (platform::WriteBinaryFileAtomic(file_name.c_str(), out.data(), out.size()) != 0)
    fatal("Error: can't save font!");
}

// -------------------------------------------------------------- printxy ----

point screen::printxy(point p, string text) {
  font* f = current_font();
  if (!f) return point(0, 0);  // no font registered: nothing to print with
  // Every character takes a cell of the same width, whatever the width of its glyph.
  const int w = f->size().x() + f->spacing();
  const int n = text.length();
  for (int i = 0; i < n; ++i) {
    // The signed type turns codes 128 to 255 negative for the test below.
    int code = static_cast<signed char>(text.c_str()[i]);
    if (code < 0) continue;  // codes 128 to 255 are never drawn
    const sprite_header* g = f->image(static_cast<unsigned>(code));
    // The position comes from i, so a character that is skipped or has no glyph still leaves its
    // cell blank.
    if (g) display(point(p.x() + i * w, p.y()), *g);
  }
  // The spacing after the last character is taken off: three characters of width 8 and spacing 1
  // give 3 * 9 - 1 = 26.
  return point(n * w - f->spacing(), f->size().y());
}

}  // namespace tools
