/*
 * Keeps an in-memory grid of character cells with a current attribute, a text window and a cursor,
 * all in the single State that the Console functions reach through S(). Written text goes byte by
 * byte through State::Put, which wraps and scrolls inside the window, and the same bytes go to
 * standard output. Window and cursor are stored 0-based in screen coordinates; functions that deal
 * in window-relative positions convert to and from 1-based values. ConsoleCell, ConsoleRowText and
 * ConsoleCursor read the picture back in 0-based screen coordinates.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

struct State {
  ConsoleCellValue cells[kConsoleRows][kConsoleCols];
  std::uint8_t attr = 7;
  int wx1 = 0, wy1 = 0, wx2 = kConsoleCols - 1, wy2 = kConsoleRows - 1;  // 0-based inclusive
  int cx = 0, cy = 0;                                                    // screen cursor
  std::string rowText;
  State() { Clear(0, 0, kConsoleCols - 1, kConsoleRows - 1, 7); }
  void Clear(int x1, int y1, int x2, int y2, std::uint8_t a) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) cells[y][x] = ConsoleCellValue{' ', a};
  }
  // Moves rows from..to of the window up by one; the last row becomes blank.
  void ScrollUp(int from) {
    // Goes from the top down so that each row is read before it is overwritten; the other way
    // round the bottom row would be spread over all the others.
    for (int y = from; y < wy2; ++y)
      for (int x = wx1; x <= wx2; ++x) cells[y][x] = cells[y + 1][x];
    Clear(wx1, wy2, wx2, wy2, attr);
  }
  void ScrollDown(int from) {
    // Goes from the bottom up for the same reason, which leaves row "from" free to be blanked.
    for (int y = wy2; y > from; --y)
      for (int x = wx1; x <= wx2; ++x) cells[y][x] = cells[y - 1][x];
    Clear(wx1, from, wx2, from, attr);
  }
  void LineFeed() {
    if (cy >= wy2) ScrollUp(wy1);
    else ++cy;
  }
  void Put(unsigned char c) {
    switch (c) {
      case '\r': cx = wx1; return;
      case '\n': LineFeed(); return;
      case '\b': if (cx > wx1) --cx; return;
      case 7: return;
      default: break;
    }
    cells[cy][cx] = ConsoleCellValue{c, attr};
    // Wraps as soon as the last column is filled, not at the next character. In the full 80 x 25
    // window a character put at column 79 of row 24 scrolls the window at once and leaves the
    // cursor at column 0 of row 24.
    if (++cx > wx2) {
      cx = wx1;
      LineFeed();
    }
  }
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void ConsoleWrite(std::string_view text) {
  for (char c : text) S().Put(static_cast<unsigned char>(c));
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);  // an empty view may hold no pointer
  std::fflush(stdout);
}

void ConsoleWriteLn(std::string_view text) {
  State& s = S();
  for (char c : text) s.Put(static_cast<unsigned char>(c));
  s.Put('\r');
  s.Put('\n');
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Keeps the background bits and replaces foreground and blink: attribute 0x17 with colour 14
// becomes 0x1E.
void ConsoleTextColor(int color) { S().attr = static_cast<std::uint8_t>((S().attr & 0x70) | (color & 0x8F)); }
void ConsoleTextBackground(int color) {
  S().attr = static_cast<std::uint8_t>((S().attr & 0x8F) | ((color & 7) << 4));
}
void ConsoleSetAttr(std::uint8_t attr) { S().attr = attr; }
std::uint8_t ConsoleAttr() { return S().attr; }

void ConsoleWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kConsoleCols || y2 > kConsoleRows || x1 > x2 || y1 > y2) return;
  State& s = S();
  s.wx1 = x1 - 1;
  s.wy1 = y1 - 1;
  s.wx2 = x2 - 1;
  s.wy2 = y2 - 1;
  s.cx = s.wx1;
  s.cy = s.wy1;
}

void ConsoleGetWindow(int& x1, int& y1, int& x2, int& y2) {
  x1 = S().wx1 + 1;
  y1 = S().wy1 + 1;
  x2 = S().wx2 + 1;
  y2 = S().wy2 + 1;
}

void ConsoleGotoXY(int x, int y) {
  State& s = S();
  int sx = s.wx1 + x - 1, sy = s.wy1 + y - 1;
  if (x < 1 || y < 1 || sx > s.wx2 || sy > s.wy2) return;
  s.cx = sx;
  s.cy = sy;
}

int ConsoleWhereX() { return S().cx - S().wx1 + 1; }
int ConsoleWhereY() { return S().cy - S().wy1 + 1; }

void ConsoleClrScr() {
  State& s = S();
  s.Clear(s.wx1, s.wy1, s.wx2, s.wy2, s.attr);
  s.cx = s.wx1;
  s.cy = s.wy1;
}

void ConsoleClrEol() {
  State& s = S();
  s.Clear(s.cx, s.cy, s.wx2, s.cy, s.attr);
}

void ConsoleInsLine() { S().ScrollDown(S().cy); }
void ConsoleDelLine() { S().ScrollUp(S().cy); }

ConsoleCellValue ConsoleCell(int col, int row) {
  if (col < 0 || row < 0 || col >= kConsoleCols || row >= kConsoleRows) return ConsoleCellValue{' ', 7};
  return S().cells[row][col];
}

std::string_view ConsoleRowText(int row) {
  // The returned view points into rowText, so it holds only until the next call.
  State& s = S();
  s.rowText.clear();
  if (row < 0 || row >= kConsoleRows) return s.rowText;
  for (int x = 0; x < kConsoleCols; ++x) s.rowText.push_back(static_cast<char>(s.cells[row][x].ch));
  while (!s.rowText.empty() && s.rowText.back() == ' ') s.rowText.pop_back();
  return s.rowText;
}

void ConsoleCursor(int& col, int& row) {
  col = S().cx;
  row = S().cy;
}

void ConsoleReset() {
  State& s = S();
  s.wx1 = 0;
  s.wy1 = 0;
  s.wx2 = kConsoleCols - 1;
  s.wy2 = kConsoleRows - 1;
  s.attr = 7;
  s.Clear(0, 0, kConsoleCols - 1, kConsoleRows - 1, 7);
  s.cx = s.cy = 0;
}

}  // namespace platform
