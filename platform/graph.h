// The graphics kernel of the game: modes, viewports, pixels, lines,
// rectangles, bars, circles, polygons, images and text on the 256-colour
// frame buffer of platform/video.h. Names and behaviour follow the
// drawing interface the game was written against; everything is in
// namespace platform::bgi.
//
// Coordinates are relative to the viewport's top-left corner. With
// clipping on nothing is drawn outside the viewport; nothing is ever drawn
// outside the frame buffer. The rasteriser is exact: the same call with the
// same arguments touches the same pixels every time, so drawing a shape
// again in colour 0 (or twice in XOR mode) removes it pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::bgi {

// Graphics modes of the 256-colour driver.
constexpr int kMode320x200 = 0;
constexpr int kMode640x400 = 1;
constexpr int kMode640x480 = 2;

// GraphResult codes.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidDriver = -4;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;

// The driver number that asks InitGraph to detect the driver and its mode.
constexpr int Detect = 0;

// Line styles (only the solid one is drawn) and widths.
constexpr int SolidLn = 0;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Fill patterns.
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int LineFill = 2;
constexpr int LtSlashFill = 3;
constexpr int SlashFill = 4;
constexpr int BkSlashFill = 5;
constexpr int LtBkSlashFill = 6;
constexpr int HatchFill = 7;
constexpr int XHatchFill = 8;
constexpr int InterleaveFill = 9;
constexpr int WideDotFill = 10;
constexpr int CloseDotFill = 11;
constexpr int UserFill = 12;

// Write modes of lines (SetWriteMode) and operations of PutImage.
constexpr int CopyPut = 0;
constexpr int XorPut = 1;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;

// Text: fonts, direction and justification.
constexpr int DefaultFont = 0;  // 8x8 bitmap font
constexpr int TriplexFont = 1;  // stroke font
constexpr int SmallFont = 2;    // small stroke font
constexpr int HorizDir = 0;
constexpr int VertDir = 1;
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;

struct PointType {
  int x;
  int y;
};

struct ViewPortType {
  int x1, y1, x2, y2;
  bool clip;
};

struct TextSettingsType {
  int font, direction, charSize, horiz, vert;
};

struct FillSettingsType {
  int pattern, color;
};

struct LineSettingsType {
  int style;
  unsigned pattern;
  int thickness;
};

// Enters a graphics mode (0, 1 or 2) with every setting at its default:
// viewport the whole screen with clipping, colour GetMaxColor, background
// 0, solid lines of normal width, solid fill in GetMaxColor, copy mode, the
// bitmap font at size 1 justified left and top, the current position 0, 0.
// An unknown mode sets GraphResult to grInvalidMode and changes nothing.
void InitGraph(int mode);
// Registers a 256-colour driver by name with its detection routine, which
// answers the mode to use (or a negative code when it finds no hardware);
// returns the driver's number for InitGraph. Registering a name again
// replaces its detection routine and keeps its number; the table holds ten
// drivers (grError beyond that).
int InstallUserDriver(std::string_view name, int (*detect)());
// Starts the kernel with a registered driver in the given mode. With
// driver Detect the registered drivers' detection routines are asked in
// turn and the first that answers sets driver and mode. The drivers are part
// of the kernel, so the driver path names no file to load. An unknown driver
// sets GraphResult to grInvalidDriver, no answer to grNotDetected, an
// unknown mode to grInvalidMode; then nothing changes.
void InitGraph(int& driver, int& mode, std::string_view path);
void SetGraphMode(int mode);
int GetGraphMode();
// Leaves graphics for the text mode.
void CloseGraph();
void RestoreCrtMode();
// The result of the last failed call (grOk when none), cleared by reading.
int GraphResult();
void GraphDefaults();

int GetMaxX();
int GetMaxY();
int GetMaxColor();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& vp);
// Fill the viewport (or the screen) with the background colour; the
// current position goes to 0, 0.
void ClearViewPort();
void ClearDevice();

void SetColor(int color);
int GetColor();
void SetBkColor(int color);
int GetBkColor();

void PutPixel(int x, int y, int color);
// Colour at a point; 0 outside the frame buffer.
int GetPixel(int x, int y);

void SetLineStyle(int style, unsigned pattern, int thickness);
void GetLineSettings(LineSettingsType& ls);
void SetWriteMode(int mode);
int GetWriteMode();

void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
// Filled rectangle in the fill pattern and colour, without outline.
void Bar(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
// Outline through n points (closed only when the last point repeats the first).
void DrawPoly(int n, const PointType* points);
// Fills the polygon through n points in the fill pattern and colour, then
// draws its closed outline in the drawing colour.
void FillPoly(int n, const PointType* points);

void SetFillStyle(int pattern, int color);
// A user pattern of eight rows (bit 7 the leftmost pixel); set bits take
// the fill colour, clear bits the background colour.
void SetFillPattern(const std::uint8_t pattern[8], int color);
void GetFillSettings(FillSettingsType& fs);

// Images: two little-endian 16-bit words (width - 1, height - 1), then the
// pixels row by row.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
// Pixels outside the frame buffer are read as 0.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

void SetTextStyle(int font, int direction, int charSize);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& ts);
// Draws text at the current position (which moves on for left-justified
// horizontal text) or at a point, in the drawing colour.
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

}  // namespace platform::bgi
