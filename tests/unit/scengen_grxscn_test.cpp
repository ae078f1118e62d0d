// The generator's program body: its configuration, descripter and chance
// files, the scenario it writes, its fatal errors and the editor set-up
// that every run does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "scengen/editor.h"
#include "scengen/grxscn.h"
#include "tests/unit/scengen_support.h"

namespace {

using namespace scengen;
using scengentest::ScengenTest;
using toolstest::LogEntry;

// Renders the type list as text, with the fields in a fixed order whatever order the file gave
// them. Fields that are zero or empty are left out, so a value never set and one set to 0 look
// alike.
class Body : public ScengenTest {
 protected:
  // The unit types as "name/variant chance", with the other fields where
  // they are set.
  std::vector<std::string> Types() {
    std::vector<std::string> out;
    if (types_.is_empty()) return out;
    types_.rewind();
    // at_end() already holds on the last item, so the item is taken before the test. The early
    // return covers the empty list, which has no item to take.
    for (;;) {
      const unit_descripter& t = *types_.item();
      std::string s = std::string(t.GXB_name.c_str()) + "/" + std::to_string(t.Variant) + " " +
                      std::to_string(t.Chance);
      if (t.Cost) s += " cost " + std::to_string(t.Cost);
      if (t.Name.length()) s += " name " + std::string(t.Name.c_str());
      if (t.Hull_type.length()) s += " hull " + std::string(t.Hull_type.c_str());
      if (t.Launch_bays || t.Bomber_bays || t.External_bays || t.Internal_bays)
        s += " bays " + std::to_string(t.Launch_bays) + "," + std::to_string(t.Bomber_bays) + "," +
             std::to_string(t.External_bays) + "," + std::to_string(t.Internal_bays);
      if (t.Jump_coil) s += " coil";
      if (t.Jump_drive) s += " drive";
      out.push_back(s);
      if (types_.at_end()) break;
      types_.next();
    }
    return out;
  }
};

// A blank line does not end this file, as it does a groupings file: the first case still gets its
// *Chance_Filename from behind one. *EOF ends the reading, so keys after it stay unset.
TEST_F(Body, Configuration) {
  const struct {
    const char* name;
    const char* file;
    const char* chance;
    const char* descripter;
    const char* output;
  } cases[] = {
      {"keys in any case, further words ignored",
       "# comment\n*output_filename TEMPGXB.GXB extra\n*DESCRIPTER_FILENAME u.dsc\n\n*Chance_Filename c.chc\n*EOF\n",
       "c.chc", "u.dsc", "TEMPGXB.GXB"},
      {"*EOF first sets nothing", "*EOF\n*OUTPUT_FILENAME x.gxb\n", "", "", ""},
      {"the last of two wins, no value is the empty name",
       "*OUTPUT_FILENAME a.gxb\n*OUTPUT_FILENAME b.gxb\n*CHANCE_FILENAME\n*EOL\n*EOF\n", "", "", "b.gxb"},
      {"the end of the file ends it too", "*CHANCE_FILENAME c.chc\r\n*GROUPINGS_FILENAME test.scn", "c.chc", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("grxrand.cfg", c.file);
    // New for each case, so that no name left by the case before can pass for a value read.
    configuration cfg;
    read_configuration("grxrand.cfg", cfg);
    EXPECT_STREQ(cfg.Chance_file.c_str(), c.chance);
    EXPECT_STREQ(cfg.Descripter_file.c_str(), c.descripter);
    EXPECT_STREQ(cfg.Output_file.c_str(), c.output);
  }
}

// +GXB_name opens a record, and only the next +GXB_name or *EOF stores it; the other endings drop
// it. In the +New_unit case a is stored when b opens, and b is lost. Numbers are read as far as
// their digits go (3x gives 3), and a cost wraps at 16 bits, 32768 to -32768.
TEST_F(Body, DescripterFile) {
  const struct {
    const char* name;
    const char* file;
    std::vector<std::string> types;
  } cases[] = {
      {"one record", "+GXB_name frigate +Variant 2 +Jump_coil\n*EOF\n", {"frigate/2 0 coil"}},
      {"*EOL drops the record being read", "+GXB_name frigate +Variant 2 +Jump_coil\n*EOL\n", {}},
      {"so does +New_unit", "+GXB_name a\n+GXB_name b +New_unit\n*EOF\n", {"a/0 0"}},
      {"and any other word", "+GXB_name a +Variant 1\n+GXB_name b\n+Speed 5\n", {"a/1 0"}},
      {"and the end of the file", "+GXB_name a\n+GXB_name b\n", {"a/0 0"}},
      {"two records, keys in any order and case",
       "+GXB_name frigate +cost 1500 +Name Frigate\n+hull_type capital +Jump_drive +Launch_bays 1 +Bomber_bays 2 "
       "+External_bays 3 +Internal_bays 4\n+GXB_name skiff +Variant -1 +Cost 32768\n*EOF\n",
       {"frigate/0 0 cost 1500 name Frigate hull capital bays 1,2,3,4 drive", "skiff/-1 0 cost -32768"}},
      {"a cost without digits is 0, values never set too", "+GXB_name a +Cost many +Variant 3x\n*EOF\n", {"a/3 0"}},
      {"keys before the first record are lost", "+Cost 7 +Jump_coil\n+GXB_name a\n*EOF\n", {"a/0 0"}},
      {"empty lines are skipped", "\n+GXB_name a\n\n\n+GXB_name b +Variant\n\n*EOF", {"a/0 0", "b/0 0"}},
      {"a line that begins with a blank loses its words", "+GXB_name a\n +Variant 4\n*EOF\n", {"a/0 0"}},
      {"a name at the end of its line is empty", "+GXB_name\n+Variant 2\n*EOF\n", {"/2 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("u.dsc", c.file);
    types_ = unit_list();
    read_descripter_file("u.dsc", types_);
    EXPECT_EQ(Types(), c.types);
  }
}

// The numbers are the chance and then the variant, so "30 2" gives frigate 2 a chance of 30, and
// only the first of the two equal types gets it. With END_OF_FILE in the place of the numbers the
// pair behind it has no effect here, whereas the groupings test picks its unit from just such a
// pair in late.chc.
TEST_F(Body, ChanceFile) {
  const struct {
    const char* name;
    const char* file;
    std::vector<std::string> types;
  } cases[] = {
      {"the first type of name and variant", "1\nfrigate\n30 2\nEND_OF_FILE\n",
       {"frigate/1 0", "frigate/2 30", "frigate/2 0", "hornet/0 0"}},
      {"names are exact", "1\nFRIGATE\n30 2\nEND_OF_FILE\n", {"frigate/1 0", "frigate/2 0", "frigate/2 0", "hornet/0 0"}},
      {"END_OF_FILE on the second line changes nothing", "0\nEND_OF_FILE\nhornet\n5 0\n",
       {"frigate/1 0", "frigate/2 0", "frigate/2 0", "hornet/0 0"}},
      {"nor in the place of the numbers", "1\nhornet\nEND_OF_FILE\nfrigate\n30 1\n",
       {"frigate/1 0", "frigate/2 0", "frigate/2 0", "hornet/0 0"}},
      {"the end of the file ends the pairs", "2\nhornet\n7 0\nfrigate\n-3 1\nfrigate",
       {"frigate/1 -3", "frigate/2 0", "frigate/2 0", "hornet/0 7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    types_ = unit_list();
    AddType("frigate", 1);
    AddType("frigate", 2);
    AddType("frigate", 2);
    AddType("hornet", 0);
    dir_.Write("c.chc", c.file);
    read_chance_file("c.chc", types_);
    EXPECT_EQ(Types(), c.types);
  }
}

TEST_F(Body, TheScenarioFile) {
  unit_descripter hornet;
  hornet.GXB_name = "hornet";
  hornet.Variant = 1;
  command_list units;
  // An empty list still gives the two header lines. The later write replaces this file instead of
  // adding to it, so the header appears only once there too.
  write_scenario("OUT.GXB", units);
  EXPECT_EQ(dir_.Read("OUT.GXB"), "#GXB file created by randomizer V2.0\r\n# Generated by GRXSCN from a groupings file\r\n");
  // After the position come the direction, a value that the written line does not show, the side
  // and the ETA: 3, 0, 1, 4 become +dir 3 +side 1 +eta 4. The unit is given the address of hornet,
  // which therefore has to outlive the writing.
  units.append(new space_unit(&hornet, point(1, 2), 3, 0, 1, 4));
  units.append(new space_unit(&hornet, point(-5, 6), 7, 0, 2, 0));
  // An existing file of another letter case is the same file.
  write_scenario("out.gxb", units);
  EXPECT_EQ(dir_.Read("OUT.GXB"),
            "#GXB file created by randomizer V2.0\r\n# Generated by GRXSCN from a groupings file\r\n"
            "*ves +type hornet +var 1 +des 65800 +AI 4 +pos 1 2 +dir 3 +side 1 +eta 4 -end\r\n"
            "*ves +type hornet +var 1 +des 65800 +AI 4 +pos -5 6 +dir 7 +side 2 +eta 0 -end\r\n");
}

// Each comparison is with the whole log, so the log is deleted in between. An empty name counts as
// a file that cannot be opened.
TEST_F(Body, FilesThatCannotBeOpenedAreFatal) {
  configuration cfg;
  EXPECT_EQ(Fatal([&] { read_configuration("grxrand.cfg", cfg); }),
            LogEntry("Error: can't read configuration file [grxrand.cfg]!"));
  platform::DeleteFile("log");
  EXPECT_EQ(Fatal([&] { read_descripter_file("u.dsc", types_); }), LogEntry("Error: can't read descripter file [u.dsc]!"));
  platform::DeleteFile("log");
  EXPECT_EQ(Fatal([&] { read_chance_file("", types_); }), LogEntry("Error: can't read chance file []!"));
  platform::DeleteFile("log");
  command_list none;
  EXPECT_EQ(Fatal([&] { write_scenario("", none); }), LogEntry("Error: can't write output file []!"));
}

TEST_F(Body, TheRefusalAndTheMissingFont) {
  dir_.Write("logscn.fil", "old errors\r\n");
  // No arguments, "external" in capitals and another word are each refused without a fatal entry
  // in log. Only the first pass finds the old logscn.fil to remove.
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"EXTERNAL", "a.scn"}, {"edit"}}) {
    grxscn_main(args);
    EXPECT_FALSE(dir_.Exists("logscn.fil")) << "removed at every start";
    EXPECT_FALSE(dir_.Exists("log"));
  }
  // In lower case the word is accepted. The folder holds neither a font nor grxrand.cfg, so the
  // message also shows that the font is loaded before the configuration is read.
  EXPECT_EQ(Fatal([] { grxscn_main({"external", "a.scn"}); }), LogEntry("Error: can't load font!"));
}

TEST_F(Body, TheEditorSetUpResetsTheMouseAndSetsTheColourRegisters) {
  std::uint8_t before[768];
  // A known pattern in all 256 registers makes a stray write visible; the remainder by 64 keeps
  // each value within the six bits of a colour component.
  for (int i = 0; i < 768; ++i) before[i] = static_cast<std::uint8_t>(i % 64);
  platform::DacWrite(0, 256, before);
  platform::MouseInjectMotion(-500, -500);
  tools::font font;
  editor ed;
  ed.set_up(font);

  std::uint8_t dac[768];
  platform::DacRead(0, 256, dac);
  const int expected[14][3] = {{0, 0, 32},   {0, 0, 16},   {0, 32, 0},   {32, 0, 0},   {30, 30, 30},
                               {50, 50, 0},  {50, 0, 50},  {0, 50, 50},  {50, 50, 50}, {20, 20, 20},
                               {36, 36, 36}, {63, 63, 56}, {32, 32, 0},  {4, 4, 0}};
  // A register takes three bytes, so register 16 starts at byte 48 and register 29 ends at byte
  // 89, the stretch that the next loop leaves out.
  for (int i = 0; i < 14; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(dac[(16 + i) * 3 + k], expected[i][k]) << "register " << 16 + i;
  }
  for (int i = 0; i < 768; ++i) {
    if (i < 16 * 3 || i >= 30 * 3) {
      // ASSERT stops at the first difference, where EXPECT could report hundreds of bytes.
      ASSERT_EQ(dac[i], before[i]) << "only 16 to 29 change";
    }
  }
  // The screen keeps the font's address and not a copy, so the font has to live as long as the
  // editor uses it. Here it is declared before ed and so destroyed after it.
  EXPECT_EQ(ed.main_screen().current_font(), &font);

  // The reset centres the mouse; the ranges are the main screen's.
  int x, y, b;
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(b, 0);
  // A motion far beyond the screen stops at the limit of each range, so this one shows the upper
  // ends, 64 and 48, and the opposite one below the lower ends, 0 and 0.
  platform::MouseInjectMotion(1000, 1000);
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(x, 64);
  EXPECT_EQ(y, 48);
  platform::MouseInjectMotion(-1000, -1000);
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace
