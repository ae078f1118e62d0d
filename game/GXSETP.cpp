// The screen fields: drawing, the wait for a choice by mouse or keys, the
// pop-up list and the text box of the menu screens; and the setup defaults.
#include "game/GXSETP.h"

#include <cstdint>
#include <memory>

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/MorvMous.h"
#include "game/MorvUlvo.h"
#include "game/gxnet.h"
#include "game/gxsoundfiles.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/keyboard.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

constexpr char kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr int kLineHeight = 15;  // pixels per entry of a pop-up list
constexpr int kMaxText = 255;    // characters a text box holds

// Draws one field, when it is one of the screen's.
void DrawField(ScreenFieldsType& s, int i) {
  if (i < 1 || i > s.Fields || i > MaxFields) return;
  const FieldType& f = s.Field[i];
  const int color = i == s.CurrentSelection ? s.HiliteColor : f.TextColor;
  if (!f.Text.empty()) {
    bgi::SetFillStyle(bgi::SolidFill, 0);
    bgi::Bar(f.MinX, f.MinY, f.MaxX, f.MaxY);
  }
  bgi::SetColor(color);
  bgi::Line(f.MinX, f.MinY, f.MaxX, f.MinY);
  bgi::Line(f.MaxX, f.MinY, f.MaxX, f.MaxY);
  bgi::Line(f.MaxX, f.MaxY, f.MinX, f.MaxY);
  bgi::Line(f.MinX, f.MaxY, f.MinX, f.MinY);
  SetFont(f.TextFont, f.TextFontSize);
  const int w = bgi::TextWidth(f.Text.view()), h = bgi::TextHeight(f.Text.view());
  bgi::OutTextXY((f.MinX + f.MaxX) / 2 - w / 2, (f.MinY + f.MaxY) / 2 - h / 2, f.Text.view());
}

// Redraws the old and the new highlight with the cursor taken off the
// screen meanwhile, so that it saves what is drawn now.
void Redraw(ScreenFieldsType& s, int oldSelection) {
  hidemouseSVGA();
  if (oldSelection != s.CurrentSelection) DrawField(s, oldSelection);
  DrawField(s, s.CurrentSelection);
  showmouseSVGA();
}

// The box of a pop-up with its outline, its light inside and its title.
PopupBox DrawPopup(std::string_view title, int count, int color) {
  const PopupBox box = PopupGeometry(count, bgi::GetMaxY());
  bgi::SetColor(color);
  bgi::Rectangle(190, box.top, 410, box.bottom);
  bgi::SetFillStyle(bgi::SolidFill, xLightGray);
  bgi::Bar(191, box.top + 1, 409, box.bottom - 1);
  SetFont(2, 4);
  bgi::SetColor(color);
  bgi::OutTextXY(300 - bgi::TextWidth(title) / 2, (2 * box.top + kLineHeight) / 2 - bgi::TextHeight(title) / 2,
                 title);
  return box;
}

}  // namespace

void UpdateFields(ScreenFieldsType& screen, int first, int last) {
  if (first == 0) {
    first = 1;
    last = screen.Fields;
  }
  for (int i = first; i <= last; ++i) DrawField(screen, i);
}

std::string GetFieldEvent(ScreenFieldsType& s) {
  showmouseSVGA();
  std::string result;
  Word before = MouseButtons;  // a button already down when the wait begins is no press
  const int fields = s.Fields < MaxFields ? s.Fields : MaxFields;
  while (result.empty()) {
    const int old = s.CurrentSelection;
    updatemouseSVGA();
    Integer x = 0, y = 0;
    Word buttons = 0;
    ReadMouseSVGA(x, y, buttons);
    if ((buttons & ~before) != 0) {
      Growl(SndBeep, 0);
      int hit = 0;
      // Every field is tested; where fields overlap the last one hit wins.
      for (int i = 1; i <= fields; ++i) {
        const FieldType& f = s.Field[i];
        if (f.MinX < x && x < f.MaxX && f.MinY < y && y < f.MaxY) hit = i;
      }
      if (hit) {
        result = s.Field[hit].FieldName.str();
        s.CurrentSelection = static_cast<Integer>(hit);
        Redraw(s, old);
      }
    }
    before = buttons;
    if (!result.empty()) break;
    if (GXFPPkeypressed()) {
      const char key = GXFPPreadkey();
      if (key == '"' || key == '\'') {
        ChatEnterLine();
      } else if (key == kEnter) {
        if (s.CurrentSelection >= 1 && s.CurrentSelection <= fields)
          result = s.Field[s.CurrentSelection].FieldName.str();
        Growl(SndDoom, 0);
      } else if (key == 0) {
        const char scan = GXFPPreadkey();  // an extended key: its scan code
        if (fields > 0 && scan == UpArrow) {
          s.CurrentSelection = static_cast<Integer>(s.CurrentSelection <= 1 ? fields : s.CurrentSelection - 1);
          Growl(SndBeep, 0);
        } else if (fields > 0 && scan == DownArrow) {
          s.CurrentSelection = static_cast<Integer>(s.CurrentSelection >= fields ? 1 : s.CurrentSelection + 1);
          Growl(SndBeep, 0);
        }
      } else {
        result = std::string("~") + key;
        Growl(SndDoom, 0);
      }
      Redraw(s, old);
    } else if (!platform::KeyInputCanArrive()) {
      GXFPPreadkey();  // nothing can come any more: the key reading ends the program
    } else {
      platform::IdleWait();
    }
  }
  hidemouseSVGA();
  return result;
}

PopupBox PopupGeometry(int count, int maxY) {
  const Real half = static_cast<Real>(maxY) / 2, span = static_cast<Real>(count) * kLineHeight / 2;
  PopupBox box;
  box.top = static_cast<int>(Round(half - span)) - kLineHeight;
  box.bottom = static_cast<int>(Round(half + span)) + 22;
  return box;
}

std::string SelectionList(std::string_view title, const SelectionListType& list, int initial, int count,
                          int hilite, int color) {
  // The list's fields are one screen's: at most MaxFields entries.
  if (count < 0) count = 0;
  if (count > MaxFields) count = MaxFields;
  if (initial > count - 1) initial = count - 1;
  if (initial < 0) initial = 0;
  const PopupBox box = DrawPopup(title, count, color);
  auto screen = std::make_unique<ScreenFieldsType>();
  screen->CurrentSelection = static_cast<Integer>(initial + 1);
  screen->HiliteColor = static_cast<Integer>(hilite);
  screen->Fields = static_cast<Integer>(count);
  for (int i = 1; i <= count; ++i) {
    FieldType& f = screen->Field[i];
    f.FieldType = FieldButton;
    f.FieldName = list[i - 1][0];
    f.Text = list[i - 1][1];
    f.TextColor = static_cast<Integer>(color);
    f.TextFont = 2;
    f.TextFontSize = 4;
    f.MinX = 200;
    f.MinY = static_cast<Integer>(box.top + kLineHeight * i + 15);
    f.MaxX = 400;
    f.MaxY = static_cast<Integer>(box.top + kLineHeight * i + 27);
  }
  UpdateFields(*screen, 0, 0);
  return GetFieldEvent(*screen);
}

std::string InputTextBox(std::string_view prompt, std::string_view defaultText, int color) {
  const PopupBox box = DrawPopup(prompt, 1, color);
  const int x1 = 200, y1 = box.bottom - 23, x2 = 400, y2 = box.bottom - 7;
  std::string text(defaultText.substr(0, kMaxText));
  for (;;) {
    bgi::SetFillStyle(bgi::SolidFill, 0);
    bgi::Bar(x1, y1, x2, y2);
    bgi::SetColor(color);
    bgi::Rectangle(x1, y1, x2, y2);
    bgi::OutTextXY(203, y1 + 3, text);
    const char key = GXFPPreadkey();
    if (key == kEnter) return text;
    if (key == kEsc) return std::string(defaultText);
    if (key == kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (static_cast<int>(text.size()) < kMaxText) {
      text += key;
    }
  }
}

void InitSetup() { VideoResolution = 2; }

void RefreshDesignations() {
  constexpr std::uint32_t kDefault = 0x00020100;  // colour 2, subgroup 1, number 0
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    std::uint32_t d = static_cast<std::uint32_t>(Vessel[i]->Designation) & ~0xFFu;
    std::uint32_t colour = (d >> 16) & 0xFF, subgroup = (d >> 8) & 0xFF;
    // Designations from another machine's file may name colours and
    // subgroups that the tables do not have.
    if (d == 0 || colour == 0 || subgroup == 0 || (d >> 24) != 0 ||
        !MissionColors.InRange(colour) || !MissionSubGroups.InRange(subgroup))
      d = kDefault;
    Vessel[i]->Designation = static_cast<Longint>(d);
  }
  for (int j = 1; j <= TrueVesselIndex; ++j) {
    if ((Vessel[j]->Designation & 0xFF) != 0) continue;
    const Longint d = Vessel[j]->Designation;
    const Byte side = Vessel[j]->Side;
    Longint n = 0;
    for (int k = 1; k <= TrueVesselIndex; ++k) {
      if (Vessel[k]->Designation == d && Vessel[k]->Side == side) {
        ++n;
        Vessel[k]->Designation = d + n;
      }
    }
  }
}

}  // namespace gx
