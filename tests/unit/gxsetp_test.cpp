// The screen fields: how a field is drawn, the wait for a choice by keys and
// by mouse, the pop-up list with its rounded box and the text box; and the
// renumbering of designations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GXSETP.h"
#include "game/GXvar.h"
#include "game/GXinit.h"
#include "game/MorvUlvo.h"
#include "game/gxsoundfiles.h"
#include "platform/clock.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/soundblaster.h"
#include "platform/video.h"
#include "tests/support/startup_data.h"
#include "tests/unit/menus_fixture.h"

namespace {

using namespace gx;
using gxtest::Char;
using gxtest::Extended;
namespace bgi = platform::bgi;

int Pixel(int x, int y) { return platform::VideoPixels()[y * platform::VideoWidth() + x]; }

class Fields : public gxtest::MenuTest {
 protected:
  std::unique_ptr<ScreenFieldsType> s_ = std::make_unique<ScreenFieldsType>();
  // Three fields stacked at x 100..300: "A", "B" and one without a name.
  void SetUp() override {
    MenuTest::SetUp();
    s_->HiliteColor = xYellow;
    s_->Fields = 3;
    s_->CurrentSelection = 1;
    const char* names[3] = {"A", "B", ""};
    for (int i = 1; i <= 3; ++i) {
      FieldType& f = s_->Field[i];
      f.FieldType = FieldButton;
      f.FieldName = names[i - 1];
      f.Text = std::string("Label ") + static_cast<char>('0' + i);
      f.TextColor = xWhite;
      f.TextFont = 2;
      f.TextFontSize = 4;
      f.MinX = 100;
      f.MaxX = 300;
      f.MinY = static_cast<Integer>(40 * i);
      f.MaxY = static_cast<Integer>(40 * i + 20);
    }
  }
};

TEST_F(Fields, ALabelledFieldIsClearedFramedAndCentredAnUnlabelledOneLetsThePictureShow) {
  bgi::SetFillStyle(bgi::SolidFill, 5);
  bgi::Bar(0, 0, 639, 479);
  s_->Field[2].Text = "";
  s_->CurrentSelection = 2;
  UpdateFields(*s_, 2, 1);  // first above last: nothing
  EXPECT_EQ(Pixel(100, 40), 5);
  UpdateFields(*s_, 0, 0);
  // Field 1: cleared, framed in its colour, its label centred.
  EXPECT_EQ(Pixel(100, 40), xWhite);
  EXPECT_EQ(Pixel(300, 60), xWhite);
  EXPECT_EQ(Pixel(101, 41), 0);
  SetFont(2, 4);
  const int w = bgi::TextWidth("Label 1"), h = bgi::TextHeight("Label 1");
  const int x0 = 200 - w / 2, y0 = 50 - h / 2;
  int lit = 0, outside = 0;
  for (int y = 41; y < 60; ++y)
    for (int x = 101; x < 300; ++x)
      if (Pixel(x, y) != 0) (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h ? lit : outside)++;
  EXPECT_GT(lit, 10);
  EXPECT_EQ(outside, 0);
  // Field 2: highlighted, not cleared.
  EXPECT_EQ(Pixel(100, 80), xYellow);
  EXPECT_EQ(Pixel(150, 90), 5);
}

TEST_F(Fields, KeysMoveTheHighlightRoundAndReturnNamesOrTildeKeys) {
  struct Case {
    const char* what;
    int start;
    std::vector<gxtest::Keystroke> keys;
    std::string result;
    int selection;
  } cases[] = {
      {"Enter", 2, {Char(13)}, "B", 2},
      {"Up from the first wraps to the last", 1, {Extended(gxtest::kUp), Extended(gxtest::kUp), Char(13)}, "B", 2},
      {"Down from the last wraps to the first", 3, {Extended(gxtest::kDown), Char(13)}, "A", 1},
      {"other extended keys do nothing", 1, {Extended(gxtest::kF1), Char(13)}, "A", 1},
      {"Enter on a field without a name waits on", 3, {Char(13), Char('x')}, "~x", 3},
      {"d", 1, {Char('d')}, "~d", 1},
      {"D", 1, {Char('D')}, "~D", 1},
      {"Esc", 1, {Char(27)}, std::string("~\x1b"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::BiosFlushKeys();
    s_->CurrentSelection = static_cast<Integer>(c.start);
    gxtest::PushKeys(c.keys);
    EXPECT_EQ(GetFieldEvent(*s_), c.result);
    EXPECT_EQ(s_->CurrentSelection, c.selection);
    EXPECT_EQ(platform::BiosQueueLength(), 0);
  }
  // The highlight is drawn where the selection went, the old one redrawn.
  s_->CurrentSelection = 1;
  UpdateFields(*s_, 0, 0);
  gxtest::PushKeys({Extended(gxtest::kDown), Char('x')});
  GetFieldEvent(*s_);
  EXPECT_EQ(Pixel(100, 80), xYellow);
  EXPECT_EQ(Pixel(100, 40), xWhite);
}

TEST_F(Fields, AMousePressChoosesTheFieldItIsStrictlyInside) {
  gxtest::Hand hand;
  // On the outline of field 1, then inside field 2.
  hand.Click(100, 50).Click(150, 40).Click(150, 90);
  EXPECT_EQ(GetFieldEvent(*s_), "B");
  EXPECT_EQ(s_->CurrentSelection, 2);
}

TEST_F(Fields, AButtonAlreadyDownWhenTheWaitBeginsIsNoPress) {
  platform::MouseInjectButtons(1);
  gxtest::Hand hand;
  hand.MoveTo(150, 50).Buttons(1).MoveTo(150, 90).Buttons(0).Buttons(1);
  EXPECT_EQ(GetFieldEvent(*s_), "B");
}

TEST_F(Fields, APressOnAFieldWithoutANameHighlightsItAndWaitsOn) {
  gxtest::Hand hand;
  hand.Click(150, 130).Click(150, 50);
  EXPECT_EQ(GetFieldEvent(*s_), "A");
  EXPECT_EQ(s_->CurrentSelection, 1);
}

// The sounds of the screens: sound 72 for a press of the mouse and for
// every move of the highlight, sound 71 for Enter and for any other key.
class FieldSounds : public Fields {
 protected:
  void SetUp() override {
    Fields::SetUp();
    platform::SetFastWaits(true);  // the card's reset waits pass at once
    platform::sb::ResetMachine();
    gxtest::WriteStartupData(dir_, true);
    gxini.Sound = true;
    gxini.SoundDriver = SB;
    gxini.SoundVoices = 8;
    gxini.SoundPort = 0x220;
    gxini.SoundIRQ = 5;
    gxini.SoundDMA = 1;
    InitializeSound();
    ClearVoices();
  }
  void TearDown() override {
    RestoreSoundInterrupts();
    platform::ResetExitChain();
    platform::SetFastWaits(false);
    Fields::TearDown();
  }
  static void ClearVoices() {
    while (VoiceListHead >= 0) RemoveVoice(VoiceListHead);
  }
  // The instruments of the playing voices, newest first.
  static std::vector<int> Playing() {
    std::vector<int> out;
    for (int v = VoiceListHead; v >= 0; v = VoiceTable[v].Next)
      for (int k = 0; k < MaxInstruments; ++k)
        if (InstrumentTable[k].Loaded && VoiceTable[v].Data == InstrumentTable[k].Data.data()) out.push_back(k);
    return out;
  }
};

TEST_F(FieldSounds, MovesAndPressesBeepChoicesAndKeysSoundTheirOwn) {
  struct Case {
    const char* what;
    std::vector<gxtest::Keystroke> keys;
    std::vector<int> sounds;
  } cases[] = {
      {"Down, then Enter", {Extended(gxtest::kDown), Char(13)}, {SndDoom, SndBeep}},
      {"Up, then a key", {Extended(gxtest::kUp), Char('z')}, {SndDoom, SndBeep}},
      {"another extended key, then Enter", {Extended(gxtest::kF1), Char(13)}, {SndDoom}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearVoices();
    platform::BiosFlushKeys();
    gxtest::PushKeys(c.keys);
    GetFieldEvent(*s_);
    EXPECT_EQ(Playing(), c.sounds);
  }
  ClearVoices();
  gxtest::Hand hand;
  hand.Click(150, 90);
  EXPECT_EQ(GetFieldEvent(*s_), "B");
  EXPECT_EQ(Playing(), (std::vector<int>{SndBeep}));
}

// The box: top = nearest(H/2 - 15 n/2) - 15, bottom = nearest(H/2 + 15 n/2) +
// 22, with halves going to the even neighbour.
TEST(PopupGeometry, RoundsHalvesToEven) {
  struct Case {
    int count, top, bottom;
  } cases[] = {
      {4, 195, 292},  // 209.5 -> 210, 269.5 -> 270
      {2, 209, 276},  // 224.5 -> 224, 254.5 -> 254
      {1, 217, 269},  // the text box
      {3, 202, 284},
      {0, 225, 262},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const PopupBox b = PopupGeometry(c.count, 479);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.bottom, c.bottom);
  }
}

class Popups : public gxtest::MenuTest {
 protected:
  std::unique_ptr<SelectionListType> list_ = std::make_unique<SelectionListType>();
  void SetUp() override {
    MenuTest::SetUp();
    for (int k = 0; k < 256; ++k) {
      (*list_)[k][0] = "n" + std::to_string(k);
      (*list_)[k][1] = "entry " + std::to_string(k);
    }
  }
};

TEST_F(Popups, TheListStartsOnItsInitialEntryKeptInsideTheListAndItsFields) {
  struct Case {
    const char* what;
    int initial, count;
    std::vector<gxtest::Keystroke> keys;
    std::string result;
  } cases[] = {
      {"initial 5 is the sixth entry", 5, 11, {Char(13)}, "n5"},
      {"past the end: the last", 99, 4, {Char(13)}, "n3"},
      {"below 0: the first", -3, 4, {Char(13)}, "n0"},
      {"more entries than a screen has fields", 0, 40, {Extended(gxtest::kUp), Char(13)}, "n31"},
      {"a key that is no choice", 0, 4, {Char('z')}, "~z"},
      {"an empty list ends only with a key", 0, 0, {Char(13), Char('q')}, "~q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::BiosFlushKeys();
    gxtest::PushKeys(c.keys);
    EXPECT_EQ(SelectionList("Title", *list_, c.initial, c.count, xYellow, xWhite), c.result);
  }
}

TEST_F(Popups, TheListsBoxAndEntriesStandWhereItsGeometrySays) {
  bgi::ClearDevice();
  gxtest::PushKeys({Char(13)});
  SelectionList("Title", *list_, 1, 4, xYellow, xWhite);
  EXPECT_EQ(Pixel(190, 195), xWhite);  // the outline
  EXPECT_EQ(Pixel(410, 292), xWhite);
  EXPECT_EQ(Pixel(191, 196), xLightGray);
  EXPECT_EQ(Pixel(189, 196), 0);
  // Entry i spans (200, top + 15 i + 15)..(400, top + 15 i + 27); the
  // second one is highlighted.
  EXPECT_EQ(Pixel(200, 225), xWhite);
  EXPECT_EQ(Pixel(200, 240), xYellow);
  EXPECT_EQ(Pixel(400, 252), xYellow);
  EXPECT_EQ(Pixel(200, 255), xWhite);
}

TEST_F(Popups, TheTextBoxEditsItsDefault) {
  struct Case {
    const char* what;
    std::string typed;
    std::string result;
  } cases[] = {
      {"typed on", "abc\r", "Defabc"},
      {"backspace past the start", "\b\b\b\b\bq\r", "q"},
      {"Esc after typing", "xyz\x1b", "Def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::BiosFlushKeys();
    gxtest::TypeText(c.typed);
    EXPECT_EQ(InputTextBox("Prompt", "Def", xWhite), c.result);
  }
  // The text holds at most 255 characters; the queue holds 15 keys, so the
  // long text is fed at the pumps.
  int typed = 0;
  const int hook = platform::AddPumpHook([&] {
    if (typed < 300) {
      if (platform::BiosPushKey('k', 0)) ++typed;
    } else if (typed == 300 && platform::BiosPushKey(13, 0)) {
      ++typed;
    }
  });
  EXPECT_EQ(InputTextBox("Prompt", "", xWhite), std::string(255, 'k'));
  platform::RemovePumpHook(hook);
}

class Designations : public gxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    InitializeGeneralRecords();
    ClearRecords();
  }
};

TEST_F(Designations, GroupsAreNumberedInSlotOrderPerSide) {
  const Longint kDefault = 0x00020100;
  struct V {
    int side;
    Longint designation;
    Longint expected;
  } vessels[] = {
      {1, 0, kDefault + 1},
      {2, 0, kDefault + 1},
      {1, 0x00030205, 0x00030201},  // the file's own number is replaced
      {1, 0x00000107, kDefault + 2},  // no colour
      {2, 0x00030200, 0x00030201},  // the same group on the other side
      {1, 0x00030207, 0x00030202},
  };
  int i = 0;
  for (const auto& v : vessels) {
    ++i;
    Vessel[i]->Side = static_cast<Byte>(v.side);
    Vessel[i]->Designation = v.designation;
  }
  TrueVesselIndex = static_cast<Integer>(i);
  RefreshDesignations();
  i = 0;
  for (const auto& v : vessels) {
    ++i;
    SCOPED_TRACE(i);
    EXPECT_EQ(Vessel[i]->Designation, v.expected);
  }
}

TEST_F(Designations, The256thMemberOfAGroupCarriesIntoTheSubgroup) {
  for (int i = 1; i <= 256; ++i) Vessel[i]->Side = 1;
  TrueVesselIndex = 256;
  RefreshDesignations();
  EXPECT_EQ(Vessel[255]->Designation, 0x000201FF);
  // Number 0 again, so the carried member is numbered in its new subgroup.
  EXPECT_EQ(Vessel[256]->Designation, 0x00020201);
}

}  // namespace
