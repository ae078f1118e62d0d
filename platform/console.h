// The text console of the text phase (start-up lines, end lines, the network
// setup screen): 80 x 25 character cells with colours, a text window, a
// cursor, clearing and scrolling, drawn in the program's window with the
// bitmap font while the display is in text mode. Every text written here
// also goes to standard output, so a headless run can be read by a test.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

constexpr int kConsoleCols = 80;
constexpr int kConsoleRows = 25;

// Writes text at the cursor (no line end). CR returns to the window's left
// edge, LF moves down a row (scrolling the window on its last row), BS moves
// left, BEL is not shown; a line that reaches the window's right edge
// continues on the next row.
void ConsoleWrite(std::string_view text);
// Writes text and a line end.
void ConsoleWriteLn(std::string_view text = {});

// Colours: foreground 0..15 (+128 blink), background 0..7; the attribute
// byte is background << 4 | foreground.
void ConsoleTextColor(int color);
void ConsoleTextBackground(int color);
void ConsoleSetAttr(std::uint8_t attr);
std::uint8_t ConsoleAttr();

// The text window in screen columns and rows, 1-based and inclusive. An
// invalid window is ignored. The cursor goes to the window's top left.
void ConsoleWindow(int x1, int y1, int x2, int y2);
void ConsoleGetWindow(int& x1, int& y1, int& x2, int& y2);
// Cursor position relative to the window (1-based); a position outside the
// window is ignored.
void ConsoleGotoXY(int x, int y);
int ConsoleWhereX();
int ConsoleWhereY();
// Clears the window in the current background colour, cursor to its top left.
void ConsoleClrScr();
// Clears from the cursor to the window's right edge.
void ConsoleClrEol();
// Inserts an empty row at the cursor row (the window's rows below move
// down) or deletes the cursor row (the rows below move up).
void ConsoleInsLine();
void ConsoleDelLine();

// A cell of the screen (column and row 0-based), for the presenter and tests.
struct ConsoleCellValue {
  std::uint8_t ch;
  std::uint8_t attr;
};
ConsoleCellValue ConsoleCell(int col, int row);
// The characters of a row without trailing blanks (tests).
std::string_view ConsoleRowText(int row);
// Screen position of the cursor (0-based), for the presenter.
void ConsoleCursor(int& col, int& row);
// Clears the whole screen, resets the window to the whole screen and the
// attribute to light grey on black (the BIOS's text mode set).
void ConsoleReset();

}  // namespace platform
