// The screen library: 256-colour drawing surfaces of one byte per pixel in
// ordinary memory or on the display, each with its palette, a viewport that
// clips every drawing operation, and the drawing primitives of the tools
// (pixels, lines, spans, box outlines, filled ellipses, filled polygons,
// copies between screens); compiled run-length sprites and the bitmap fonts
// built from them.
//
// Pixel memory is addressed in 64 KB pages, the way the banked memory of a
// VESA mode is: a line table gives each line's page and offset, no line
// crosses a page, and a drawing operation maps the page of the line it
// works on. A memory screen holds all its pages; a file screen holds one and
// swaps the others to a disk file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/defs.h"
#include "tools/tools.h"

namespace tools {

// A DAC colour: red, green and blue, 0 to 63 each. The default constructor
// leaves them unset.
struct vga_color {
  vga_color() {}  // NOLINT: the components stay unset until a colour is given
  vga_color(Byte r, Byte g, Byte b) : Red(r), Green(g), Blue(b) {}
  bool operator==(const vga_color& o) const { return Red == o.Red && Green == o.Green && Blue == o.Blue; }
  Byte Red;
  Byte Green;
  Byte Blue;
};

// A polygon of up to ten vertices.
class poly_class {
 public:
  static constexpr int kMaxVertices = 10;
  // Stores all ten points and the count (at most ten).
  poly_class(int number_of_vertices, point p1 = point(), point p2 = point(), point p3 = point(),
             point p4 = point(), point p5 = point(), point p6 = point(), point p7 = point(),
             point p8 = point(), point p9 = point(), point p10 = point());
  poly_class(const poly_class& o);
  poly_class& operator=(const poly_class& o);
  ~poly_class();

  int number_of_vertices() const { return Number_of_vertices; }
  const point& vertex(int i) const { return Vertex[i]; }

 private:
  point* Vertex;
  Byte Number_of_vertices;
};

// A compiled sprite: one block of bytes, header first, then a table of row
// offsets and the rows' run records (all values little-endian):
//   0 Width (16)   2 Height (16)   4 Memory (32)   8 Sprite_y_offset (32)
//  12 Size (32)   16 Sprite_segment (16)   18 Dummy (16)   20 row table
// Memory, Sprite_y_offset and Sprite_segment held addresses; no address is
// stored here (they are written as 0 and kept as read). A row record is the
// number of runs (16), the X of its first run (16) and the runs: a flags
// byte (bits 0-1 pad bytes, bits 2-3 the pixel count mod 4), the count / 4,
// a 16-bit gap to the next run, the pixels and the pad up to a multiple of 4.
//
// A sprite is made only by build_sprite or from bytes that pass the checks
// of from_bytes, so every run lies inside the sprite's width and its block.
class sprite_header {
 public:
  static constexpr int kHeaderSize = 20;

  Word width() const { return Get16(0); }
  Word height() const { return Get16(2); }
  Dword size() const { return Get32(12); }
  const std::vector<Byte>& bytes() const { return Block; }
  // The row record of row r (offset from the block's start).
  Dword row_offset(int r) const { return Get32(kHeaderSize + 4 * r); }

  // A sprite from its bytes, or null when they do not form a sound sprite
  // (sizes that disagree, row records or runs outside the block, runs
  // outside the width, flags that do not match the counts).
  static std::unique_ptr<sprite_header> from_bytes(const Byte* data, std::size_t size);
  static std::unique_ptr<sprite_header> from_block(std::vector<Byte> block);

 private:
  friend class screen;
  explicit sprite_header(std::vector<Byte> block) : Block(std::move(block)) {}
  Word Get16(std::size_t at) const { return static_cast<Word>(Block[at] | (Block[at + 1] << 8)); }
  Dword Get32(std::size_t at) const {
    return static_cast<Dword>(Block[at]) | (static_cast<Dword>(Block[at + 1]) << 8) |
           (static_cast<Dword>(Block[at + 2]) << 16) | (static_cast<Dword>(Block[at + 3]) << 24);
  }
  std::vector<Byte> Block;
};

// A bitmap font: one sprite per character code (or none).
class font {
 public:
  font();
  font(unsigned number_of_characters, point size, unsigned id);
  // Copies hold glyphs of their own.
  font(const font& o);
  font& operator=(const font& o);
  ~font();

  // Two fonts are equal when their identifiers are.
  bool operator==(const font& o) const { return Id == o.Id; }

  // Reads the font file; a file that cannot be read or does not hold a
  // sound font is fatal "Error: can't load font!".
  void load(string& file_name);
  // Writes the font file; fatal "Error: can't save font!" when it cannot be
  // written or a glyph is larger than the file's 16-bit byte count.
  void save(string& file_name);

  // Frees the glyph that the code had and stores the new one (nothing for
  // a code the font does not cover).
  void set_image(unsigned code, std::unique_ptr<sprite_header> glyph);
  const sprite_header* image(unsigned code) const;
  Word id() const { return Id; }
  point size() const { return Size; }
  void set_size(point p) { Size = p; }
  Integer spacing() const { return Spacing; }
  void set_spacing(int s) { Spacing = Wrap16(s); }
  Word number_of_characters() const { return Number_of_characters; }

 private:
  Word Id;
  Word Number_of_characters;
  point Size;
  Integer Spacing;
  std::vector<std::unique_ptr<sprite_header>> Image;
};

class screen {
 public:
  // Display screen: mode 19 (320 x 200) or 257 (640 x 480, lines 1024 bytes
  // apart); any other mode gives a screen without pixel memory.
  explicit screen(int mode);
  // Memory screen of the given size, with a palette of its own when palette
  // is 1.
  screen(point size, char palette, char bytes_per_pixel);
  virtual ~screen();
  screen(const screen&) = delete;
  screen& operator=(const screen&) = delete;

  // Maps a 64 KB page of the pixel memory.
  virtual void change_page(unsigned page);
  // Maps the page of the byte of (x, y) in screen coordinates when it is
  // not the mapped one.
  virtual void change_page(int x, int y);
  // The first palette entry nearest to c (the largest of the three
  // component differences is the distance).
  virtual Byte find_closest_color(vga_color c);

  point size() const { return Size; }
  Integer width() const { return Size.x(); }
  Integer height() const { return Size.y(); }
  point viewport_location() const { return Viewport_location; }
  point viewport_size() const { return Viewport_size; }
  Integer viewport_width() const { return Viewport_size.x(); }
  Integer viewport_height() const { return Viewport_size.y(); }
  point clip_location() const { return Clip_location; }
  point clip_size() const { return Clip_size; }
  point clip_offset() const { return Clip_offset; }
  bool operator==(const screen& o) const { return Size == o.Size; }

  void set_viewport(point location, point size);
  bool viewport_horizontal_contains(int x) const;
  bool viewport_vertical_contains(int y) const;
  bool viewport_contains(point p) const;
  bool screen_contains(point p) const;

  void set_color(char c) { Current_color = static_cast<Byte>(c); }
  Byte get_color() const { return Current_color; }

  vga_color palette_value(int index) const;
  void set_palette(char index, const vga_color& c);

  void clear_screen(char color);
  void plot_pixel(point p);
  // 127 outside the clip area.
  Byte get_pixel(point p) const;
  void line(point a, point b);
  void horizontal(point p, int length);
  void vertical(point p, int length);
  void rectangle(point location, point size);
  void filled_circle(point center, point radius);
  void display(const point& p, const poly_class& polygon);
  // Copies the clip area of source so that source's viewport lands at p of
  // this viewport; wait 1 first waits for the display's retrace.
  void display(const point& p, screen& source, char wait);
  void change_different_pixel_colors(const screen& other, char color);
  // Counts of each colour in the clip area of a memory screen of fewer than
  // 65,536 pixels; null otherwise.
  std::unique_ptr<Dword[]> color_count() const;
  void restore_original_mode() {}

  // Sprites.
  std::unique_ptr<sprite_header> build_sprite(char transparent_color) const;
  void display(point p, const sprite_header& sprite);

  // Fonts. register_font appends the font and makes it current; the screen
  // does not own it. The form taking ownership gives it to the screen, which
  // destroys it when it is removed or when the screen goes.
  void register_font(font* f);
  void register_font(std::unique_ptr<font> f);
  font* current_font() const;
  char set_font(unsigned id);
  // Unlinks the first font with this Id; a font the screen owns is destroyed.
  void remove_font(unsigned id);
  point printxy(point p, string text);

  // The page layout (tests and diagnostics).
  Dword skip_bytes() const { return Skip_bytes; }
  Dword y_offset(int y) const { return Y_offset[static_cast<std::size_t>(y)]; }
  Byte vesa_page() const { return VESA_page; }
  bool is_virtual() const { return Virtual_screen != 0; }

 protected:
  // A file screen: the base sets the sizes, the derived class the memory.
  struct file_tag {};
  screen(file_tag, point size, char palette, char bytes_per_pixel);

  // The mapped page's first byte.
  Byte* page_memory() const { return Page_base; }
  // The byte of screen position (x, y), mapping its page.
  Byte* address(int x, int y) const;
  // After drawing on the display: show what was drawn.
  void shown() const;

  void make_layout(point size);
  void make_palette(char palette, char bytes_per_pixel);

  Byte Current_color = 0;
  Byte Current_mode = 0;
  mutable Byte VESA_page = 0;
  Byte Virtual_screen = 1;
  Byte Bytes_per_pixel = 1;
  Byte* Virtual_map = nullptr;
  std::unique_ptr<Byte[]> Memory;
  Dword Reserved = 0;
  std::vector<Dword> Y_offset;
  Dword Skip_bytes = 0;
  Word Apparent_width = 0;
  list<font> Font;
  std::unique_ptr<vga_color[]> Palette;
  point Size;
  point Viewport_location, Viewport_size;
  point Clip_size, Clip_location;
  point Clip_offset;
  mutable Byte* Page_base = nullptr;  // in place of the segment of the page
  mutable Dword Mapped_page = 0;      // the mapped page, not cut to 8 bits
  Dword Pages = 0;                    // pages of the pixel memory
  std::unique_ptr<Byte[]> Svga_info;

 private:
  std::vector<std::unique_ptr<font>> Owned_fonts;
};

// A memory screen that keeps one 64 KB page in memory and the others in a
// swap file (page n at n x 65536), created full of zeros.
class file_screen : public screen {
 public:
  file_screen(int width, int height, string swap_file, char palette, char bytes_per_pixel);
  ~file_screen() override;
  void change_page(unsigned page) override;
  void change_page(int x, int y) override;
  // The same with two 32 KB transfers.
  virtual void fast_change_page(unsigned page);
  virtual void fast_change_page(int x, int y);

 private:
  void swap(unsigned page, std::size_t chunk);
  string Swap_file;
  Dword Swap_page = 0;  // the page held in memory
};

}  // namespace tools
