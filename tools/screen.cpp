/*
 * Keeps pixels in pages of 64K, held in memory, behind a display mode or one at a time in a swap
 * file, and looks after clipping, palettes, fonts and a small polygon class. Y_offset turns a line
 * number into a byte offset, change_page brings the page holding that offset to Page_base, and
 * address gives the pixel's place inside it. The constructors must therefore fill in the size and
 * Y_offset before a pixel is addressed. A display screen draws into its own memory, and shown
 * copies that to the platform's frame buffer. Failed allocations and swap file errors end in
 * fatal.
 */
#include "tools/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/dosfile.h"
#include "platform/video.h"

namespace tools {

namespace {
constexpr Dword kPage = 65536;

// A block of n bytes, or null when it cannot be had.
std::unique_ptr<Byte[]> TryAllocate(unsigned long long n) {
  // Refused before the cast below, so that a huge total cannot be cut down to a small one where
  // size_t has 32 bits.
  if (n > (1ull << 31)) return nullptr;
  return std::unique_ptr<Byte[]>(new (std::nothrow) Byte[static_cast<std::size_t>(n)]);
}

// Moves p up to the next multiple of 16: an address ending in 5 gains 11, an aligned one gains 0.
// Up to 15 bytes are lost this way, so callers allocate 16 more than they use.
Byte* Align16(Byte* p) {
  auto a = reinterpret_cast<std::uintptr_t>(p);
  return p + ((16 - a % 16) % 16);
}
}  // namespace

// ---------------------------------------------------------- poly_class ----

poly_class::poly_class(int n, point p1, point p2, point p3, point p4, point p5, point p6, point p7,
                       point p8, point p9, point p10) {
  Vertex = new (std::nothrow) point[kMaxVertices];
  if (!Vertex) fatal("Out of memory in polygon");
  // Every point is stored whatever n is; n only decides how many of them count as vertices.
  const point all[kMaxVertices] = {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
  std::copy(all, all + kMaxVertices, Vertex);
  // Only ten points are held: a larger count would walk past them.
  Number_of_vertices = static_cast<Byte>(std::clamp(n, 0, kMaxVertices));
}

poly_class::poly_class(const poly_class& o) : Number_of_vertices(o.Number_of_vertices) {
  // The copy gets room for the counted vertices only, not for all ten. At least one point is
  // allocated, even for a count of 0.
  Vertex = new (std::nothrow) point[std::max<int>(Number_of_vertices, 1)];
  if (!Vertex) fatal("Out of memory in poly_class::poly_class( const poly_class& )");
  std::copy(o.Vertex, o.Vertex + Number_of_vertices, Vertex);
}

poly_class& poly_class::operator=(const poly_class& o) {
  if (this == &o) return *this;
  // The new array is filled before the old one is released, so a failed allocation leaves this
  // polygon's points untouched.
  point* v = new (std::nothrow) point[std::max<int>(o.Number_of_vertices, 1)];
  if (!v) fatal("Out of memory in poly_class::operator =");
  std::copy(o.Vertex, o.Vertex + o.Number_of_vertices, v);
  delete[] Vertex;
  Vertex = v;
  Number_of_vertices = o.Number_of_vertices;
  return *this;
}

poly_class::~poly_class() { delete[] Vertex; }

// -------------------------------------------------------------- screen ----

void screen::make_layout(point size) {
  Size = size;
  int w = std::max<int>(size.x(), 0);
  int h = std::max<int>(size.y(), 0);
  Apparent_width = static_cast<Word>(w);
  try {
    Y_offset.assign(static_cast<std::size_t>(h), 0);
  } catch (const std::bad_alloc&) {
    fatal("Error: Out of memory in Y-offset allocation.");
  }
  // Without this return a width of 0 would divide by zero below.
  if (w == 0) {
    Skip_bytes = 0;
    Pages = 0;
    return;
  }
  // Lines per page; every page begins with the bytes that do not make a
  // whole line, so that no line crosses a page.
  Dword lines = kPage / static_cast<Dword>(w);
  Skip_bytes = kPage - lines * static_cast<Dword>(w);
  for (int y = 0; y < h; ++y)
    Y_offset[static_cast<std::size_t>(y)] =
        (static_cast<Dword>(y) / lines) * kPage + Skip_bytes + (static_cast<Dword>(y) % lines) * w;
  // Rounded up, so a partly filled last page counts: 480 lines at 204 per page make 3 pages.
  Pages = (static_cast<Dword>(h) + lines - 1) / lines;
}

// A palette exists only when palette is 1 and a pixel takes one byte. Otherwise Palette stays
// null, and the palette methods below end in fatal.
void screen::make_palette(char palette, char bytes_per_pixel) {
  Bytes_per_pixel = static_cast<Byte>(bytes_per_pixel);
  if (bytes_per_pixel == 1 && palette == 1) {
    Palette.reset(new (std::nothrow) vga_color[256]);
    if (!Palette) fatal(" Virtual palette out of memory");
    for (int i = 0; i < 256; ++i) Palette[i] = vga_color(0, 0, 0);
  }
}

screen::screen(point size, char palette, char bytes_per_pixel) {
  make_layout(size);
  // The full pages, then the last lines at the same layout, and 16 bytes so
  // that the pixels start on a 16-byte boundary.
  unsigned long long bytes = 16;
  if (Pages > 0) {
    int h = Size.y();
    Dword lines = kPage / Apparent_width;
    Dword full = static_cast<Dword>(h) / lines;
    Dword rest = static_cast<Dword>(h) - full * lines;
    bytes += static_cast<unsigned long long>(full) * kPage;
    // The last page is allocated only as far as its lines reach, skipped bytes included. For 320
    // by 480 that is two full pages plus 256 + 72 * 320 = 23296 bytes.
    if (rest) bytes += Skip_bytes + static_cast<unsigned long long>(rest) * Apparent_width;
  }
  Memory = TryAllocate(bytes);
  if (!Memory) fatal("Out of memory in main screen construction.");
  Virtual_map = Align16(Memory.get());
  make_palette(palette, bytes_per_pixel);
  Virtual_screen = 1;
  set_viewport(point(0, 0), Size);
  change_page(0u);
  // The 16 spare bytes are left out, because the aligned start may already have used up to 15 of
  // them.
  std::memset(Virtual_map, 0, static_cast<std::size_t>(bytes - 16));
}

// For file_screen: the layout covers the whole screen, but no pixel memory is allocated and no
// page is mapped. The derived constructor must do both.
screen::screen(file_tag, point size, char palette, char bytes_per_pixel) {
  make_layout(size);
  make_palette(palette, bytes_per_pixel);
  Virtual_screen = 1;
  set_viewport(point(0, 0), Size);
}

// Mode 19 is 320 by 200 and mode 257 is 640 by 480 with 1024 bytes from line to line. For another
// mode the screen stays empty, with a black palette and no pixel memory.
screen::screen(int mode) {
  Virtual_screen = 0;
  Current_mode = static_cast<Byte>(mode & 0xFF);
  int w = 0, h = 0, pitch = 0;
  if (mode == 19) {
    w = 320, h = 200, pitch = 320;
  } else if (mode == 257) {
    w = 640, h = 480, pitch = 1024;
  }
  Palette.reset(new (std::nothrow) vga_color[256]);
  if (!Palette) fatal("Out of memory in Palette");
  for (int i = 0; i < 256; ++i) Palette[i] = vga_color(0, 0, 0);
  if (w == 0) {
    Size = point(0, 0);
    set_viewport(point(0, 0), Size);
    return;
  }
  if (!platform::VideoSetMode(w, h)) fatal("SVGA Mode not present!");
  Size = point(w, h);
  Apparent_width = static_cast<Word>(pitch);
  Skip_bytes = 0;
  try {
    Y_offset.resize(static_cast<std::size_t>(h));
  } catch (const std::bad_alloc&) {
    fatal("Error: Out of memory in Y-offset allocation.");
  }
  if (mode == 257) {
    // The buffer that received the controller information of the VESA BIOS.
    Svga_info.reset(new (std::nothrow) Byte[256]);
    if (!Svga_info) fatal("Out of memory in SVGA info buffer!");
    std::memset(Svga_info.get(), 0, 256);
  }
  // No skipped bytes are needed here: 64 lines of 1024 bytes fill a page exactly, and the 64000
  // bytes of mode 19 fit into one.
  for (int y = 0; y < h; ++y) Y_offset[static_cast<std::size_t>(y)] = static_cast<Dword>(y) * pitch;
  Pages = (static_cast<Dword>(h) * pitch + kPage - 1) / kPage;
  // The display memory behind the bank window; what is drawn is shown
  // through the platform's frame buffer.
  unsigned long long bytes = static_cast<unsigned long long>(Pages) * kPage + 16;
  Memory = TryAllocate(bytes);
  if (!Memory) fatal("Out of memory in main screen construction.");
  Virtual_map = Align16(Memory.get());
  std::memset(Virtual_map, 0, static_cast<std::size_t>(bytes - 16));
  set_viewport(point(0, 0), Size);
  change_page(0u);
  clear_screen(0);
}

screen::~screen() {
  Font.rewind();
  while (!Font.is_empty()) {
    Font.rewind();
    Font.omit_item();
  }
  // Owned fonts go with Owned_fonts.
}

// All pages are in memory, so only Page_base moves. Mapped_page keeps the full number, while
// VESA_page holds just its low byte.
void screen::change_page(unsigned page) {
  VESA_page = static_cast<Byte>(page);
  Mapped_page = page;
  if (Virtual_map) Page_base = Virtual_map + static_cast<std::size_t>(page) * kPage;
}

// The point must lie on the screen, since y indexes Y_offset unchecked.
void screen::change_page(int x, int y) {
  Dword page = (Y_offset[static_cast<std::size_t>(y)] + static_cast<Dword>(x)) / kPage;
  if (page != Mapped_page || !Page_base) change_page(static_cast<unsigned>(page));
}

// Const for callers, although it may map another page. No line crosses a page, so the rest of the
// line can be read on from the returned pointer.
Byte* screen::address(int x, int y) const {
  auto* self = const_cast<screen*>(this);
  self->change_page(x, y);
  Dword off = Y_offset[static_cast<std::size_t>(y)] + static_cast<Dword>(x);
  return Page_base + (off % kPage);
}

// Does nothing for memory screens. Rows are copied one by one because the screen's lines may be
// further apart than the frame buffer's, 1024 against 640 bytes in mode 257.
void screen::shown() const {
  if (Virtual_screen || !Virtual_map) return;
  std::uint8_t* fb = platform::VideoPixels();
  if (!fb) return;
  int w = std::min<int>(Size.x(), platform::VideoWidth());
  int h = std::min<int>(Size.y(), platform::VideoHeight());
  for (int y = 0; y < h; ++y)
    std::memcpy(fb + static_cast<std::size_t>(y) * platform::VideoWidth(),
                Virtual_map + Y_offset[static_cast<std::size_t>(y)], static_cast<std::size_t>(w));
  platform::VideoPresent();
}

// The viewport is kept as given, even where it leaves the screen; the clip area is its visible
// part. On a 320 by 200 screen, a viewport at (-10, 5) of 50 by 300 gives a clip area at (0, 5) of
// 40 by 195.
void screen::set_viewport(point location, point size) {
  Viewport_location = location;
  Viewport_size = size;
  if (location.x() >= Size.x() || location.y() >= Size.y()) {
    Clip_size = point(0, 0);
    Clip_location = location;
  } else {
    int x = location.x(), y = location.y();
    int w = size.x(), h = size.y();
    if (x + w > Size.x()) w = Size.x() - x;
    if (y + h > Size.y()) h = Size.y() - y;
    if (x < 0) {
      w += x;
      x = 0;
    }
    if (y < 0) {
      h += y;
      y = 0;
    }
    Clip_location = point(x, y);
    Clip_size = (w > 0 && h > 0) ? point(w, h) : point(0, 0);
  }
  // Zero, or negative by what is cut off at the left or top; (-10, 0) in the example above.
  Clip_offset = Viewport_location - Clip_location;
}

bool screen::viewport_horizontal_contains(int x) const {
  return Viewport_location.x() <= x && x < Viewport_location.x() + Viewport_size.x();
}
bool screen::viewport_vertical_contains(int y) const {
  return Viewport_location.y() <= y && y < Viewport_location.y() + Viewport_size.y();
}
// Tests the viewport as given, not the clip area, so a point can pass here and still be off the
// screen.
bool screen::viewport_contains(point p) const {
  return viewport_horizontal_contains(p.x()) && viewport_vertical_contains(p.y());
}
bool screen::screen_contains(point p) const {
  return 0 <= p.x() && p.x() < Size.x() && 0 <= p.y() && p.y() < Size.y();
}

vga_color screen::palette_value(int index) const {
  if (!Palette || index < 0 || index > 255) fatal("Illegal reference to nonexistant palette.");
  return Palette[index];
}

void screen::set_palette(char index, const vga_color& c) {
  if (!Palette) fatal("Illegal attempt to change null palette");
  // Through Byte, a negative char reaches the upper half of the palette: -1 becomes 255.
  int i = static_cast<Byte>(index);
  Palette[i] = c;
  std::uint8_t rgb[3] = {c.Red, c.Green, c.Blue};
  platform::DacWrite(i, 1, rgb);  // the DAC is set for memory screens too
}

// The distance is the largest difference among the three channels, taken on their low 6 bits: (10,
// 20, 30) and (12, 20, 25) are 5 apart. On a tie the lowest index wins.
Byte screen::find_closest_color(vga_color c) {
  if (!Palette) fatal("Call to find closest color with no palette");
  auto distance = [&](const vga_color& p) {
    int dr = std::abs((c.Red & 63) - (p.Red & 63));
    int dg = std::abs((c.Green & 63) - (p.Green & 63));
    int db = std::abs((c.Blue & 63) - (p.Blue & 63));
    return std::max({dr, dg, db});
  };
  int best = 0;
  int bestDistance = distance(Palette[0]);
  for (int i = 1; i < 256; ++i) {
    int d = distance(Palette[i]);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return static_cast<Byte>(best);
}

// Counts how often each colour occurs in the clip area, not on the whole screen. Callers must
// expect null: display screens and those of 65536 pixels or more are not counted, so 320 by 200
// is, but 256 by 256 is not.
std::unique_ptr<Dword[]> screen::color_count() const {
  if (!Virtual_screen || static_cast<long>(Size.x()) * Size.y() >= 65536) return nullptr;
  std::unique_ptr<Dword[]> counts(new (std::nothrow) Dword[256]);
  if (!counts) fatal("Out of memory in color count");
  std::fill(counts.get(), counts.get() + 256, 0u);
  for (int y = 0; y < Clip_size.y(); ++y) {
    const Byte* row = address(Clip_location.x(), Clip_location.y() + y);
    for (int x = 0; x < Clip_size.x(); ++x) ++counts[row[x]];
  }
  return counts;
}

// --------------------------------------------------------- file_screen ----

file_screen::file_screen(int width, int height, string swap_file, char palette, char bytes_per_pixel)
    : screen(file_tag{}, point(width, height), palette, bytes_per_pixel), Swap_file(swap_file) {
  // Only one page is in memory at a time; the others wait in the swap file.
  Memory = TryAllocate(kPage + 16);
  if (!Memory) fatal("Out of memory in main screen construction.");
  Virtual_map = Align16(Memory.get());
  std::memset(Virtual_map, 0, kPage);
  Page_base = Virtual_map;
  VESA_page = 0;
  Swap_page = 0;
  // Every page of the screen, the last partial one included, starts as
  // zeros in the swap file.
  std::FILE* f = std::fopen(platform::ResolvePath(Swap_file.c_str()).c_str(), "wb");
  if (!f) fatal("Error: can't create swap file!");
  // One page is written even for an empty screen.
  for (Dword p = 0; p < std::max<Dword>(Pages, 1); ++p)
    if (std::fwrite(Virtual_map, 1, kPage, f) != kPage) {
      std::fclose(f);
      fatal("Error: can't create swap file!");
    }
  std::fclose(f);
}

file_screen::~file_screen() = default;

// Writes the page in memory back to its place, then reads the wanted one over it. The chunk must
// divide 65536 evenly, or the last piece would run past the page. A page beyond the file's end
// reads short and ends in fatal.
void file_screen::swap(unsigned page, std::size_t chunk) {
  if (page == Swap_page) return;
  // Opened for update, since "wb" would empty the file and lose the other pages.
  std::FILE* f = std::fopen(platform::ResolvePath(Swap_file.c_str()).c_str(), "r+b");
  if (!f) fatal("Error: can't open swap file!");
  bool ok = std::fseek(f, static_cast<long>(Swap_page) * static_cast<long>(kPage), SEEK_SET) == 0;
  for (std::size_t at = 0; ok && at < kPage; at += chunk)
    ok = std::fwrite(Virtual_map + at, 1, chunk, f) == chunk;
  ok = ok && std::fseek(f, static_cast<long>(page) * static_cast<long>(kPage), SEEK_SET) == 0;
  for (std::size_t at = 0; ok && at < kPage; at += chunk)
    ok = std::fread(Virtual_map + at, 1, chunk, f) == chunk;
  std::fclose(f);
  if (!ok) fatal("Error: can't open swap file!");
  // The page numbers change only after both transfers succeeded.
  VESA_page = static_cast<Byte>(page);
  Swap_page = page;
  Page_base = Virtual_map;
}

// Both variants give the same result; they differ only in moving the page in four pieces or in
// two.
void file_screen::change_page(unsigned page) { swap(page, 16384); }
void file_screen::fast_change_page(unsigned page) { swap(page, 32768); }

void file_screen::change_page(int x, int y) {
  Dword page = (Y_offset[static_cast<std::size_t>(y)] + static_cast<Dword>(x)) / kPage;
  if (page != Swap_page) change_page(static_cast<unsigned>(page));
}

void file_screen::fast_change_page(int x, int y) {
  Dword page = (Y_offset[static_cast<std::size_t>(y)] + static_cast<Dword>(x)) / kPage;
  if (page != Swap_page) fast_change_page(static_cast<unsigned>(page));
}

// --------------------------------------------------------------- fonts ----

void screen::register_font(font* f) {
  // The list holds only the pointer, so the caller keeps ownership and the font must outlive its
  // use here.
  if (f) Font.append(f);
}

void screen::register_font(std::unique_ptr<font> f) {
  if (!f) return;
  // The pointer is taken before the move below, which leaves f null.
  Font.append(f.get());
  Owned_fonts.push_back(std::move(f));
}

font* screen::current_font() const { return Font.item(); }

// The list's cursor marks the current font, so searching is also selecting. Returns 1 when the id
// is found, else 0.
char screen::set_font(unsigned id) {
  if (Font.is_empty()) return 0;
  Font.rewind();
  for (;;) {
    if (Font.item() && Font.item()->id() == id) return 1;
    if (Font.at_end()) return 0;  // the last font stays current
    Font.next();
  }
}

void screen::remove_font(unsigned id) {
  if (Font.is_empty()) return;
  font* was = Font.item();
  Font.rewind();
  for (;;) {
    font* f = Font.item();
    if (f && f->id() == id) {
      // Taken off the list before an owned font is destroyed, so the list never points to a dead
      // font.
      Font.omit_item();
      auto it = std::find_if(Owned_fonts.begin(), Owned_fonts.end(),
                             [f](const std::unique_ptr<font>& o) { return o.get() == f; });
      if (it != Owned_fonts.end()) Owned_fonts.erase(it);
      return;
    }
    if (Font.at_end()) break;
    Font.next();
  }
  // No font has it: the cursor goes back where it was.
  Font.rewind();
  while (Font.item() != was && !Font.at_end()) Font.next();
}

}  // namespace tools
