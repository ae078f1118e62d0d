// The screen-field machinery of the menu screens and the setup screens'
// defaults. A menu screen is a table of up to 32 rectangular fields, each
// with a label and a name; the player picks a field with the mouse or with
// the arrow keys and Enter, and the screen's owner receives the field's name.
// Keys that pick no field come back as "~" followed by the key, so that an
// owner can give them a meaning. Every wait keeps the network served (the
// keys are read through GXFPPkeypressed and GXFPPreadkey).
#pragma once

#include <string>
#include <string_view>

#include "game/gxtypes.h"

namespace gx {

constexpr int MaxFields = 32;
// Field kinds: every screen builds buttons.
constexpr int FieldNull = 0;
constexpr int FieldButton = 1;

// One field of a screen.
struct FieldType {
  Integer FieldType = FieldNull;
  PStr<16> FieldName;  // what choosing the field returns; empty: unchoosable
  Integer TextColor = 0;  // outline and label when not highlighted
  Integer TextFont = 0, TextFontSize = 0;
  PStr<80> Text;  // the label, centred; empty: the field is not cleared
  void* Data = nullptr;
  Integer MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // outline corners included
};

// One screen: its fields and the highlighted one (1-based).
struct ScreenFieldsType {
  Integer CurrentSelection = 0;
  Integer HiliteColor = 0;
  Integer Fields = 0;
  Arr<FieldType, 1, MaxFields> Field;
};

// A pop-up list: entry [k][0] is the name that choosing entry k returns,
// [k][1] the text shown.
using SelectionListType = Arr<Arr<PStr<40>, 0, 1>, 0, 255>;

// Draws fields First..Last (First = 0: every field); the highlighted one
// in HiliteColor. A field with a label is cleared first; one without lets
// the picture behind it show through.
void UpdateFields(ScreenFieldsType& screen, int first, int last);

// Waits until the player chooses a field (a mouse press strictly inside it,
// or Enter on the highlighted one) or presses a key that is no navigation
// key; returns the field's name or "~" and the key as typed. Up and Down
// move the highlight round the fields; the apostrophe and double-quote keys
// open the chat line. A field with an empty name is highlighted but not
// chosen. A mouse button already down when the wait begins is no press.
std::string GetFieldEvent(ScreenFieldsType& screen);

// The geometry of a pop-up box for Count entries on a screen whose last
// line is maxY: x 190..410, the top and bottom rounded to the nearest line
// with halves to even.
struct PopupBox {
  int top = 0, bottom = 0;
};
PopupBox PopupGeometry(int count, int maxY);

// Shows a pop-up list of entries 0..Count-1 (at most MaxFields, the fields
// a screen has) with entry Initial highlighted first (kept inside the
// list) and returns the chosen entry's name or "~" and a key. The list
// does not erase itself.
std::string SelectionList(std::string_view title, const SelectionListType& list, int initial, int count,
                          int hilite, int color);

// A one-line text entry box: returns the edited text (at most 255
// characters), or Default when the player presses Esc.
std::string InputTextBox(std::string_view prompt, std::string_view defaultText, int color);

// Sets the setup screens' defaults.
void InitSetup();

// Renumbers the designations of the scenario vessels: every group (same
// colour, subgroup and side) is numbered 1, 2, 3 ... in slot order. A
// designation without colour or subgroup, or with one outside the colour and
// subgroup tables, becomes colour 2, subgroup 1.
void RefreshDesignations();

}  // namespace gx
