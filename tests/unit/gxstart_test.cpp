// The start-up configurator: VESA check, granularity and sound card
// settings, and the rewrite of GX.INI.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

#include "game/ini.h"
#include "gxstart/gxstart.h"
#include "platform/exitchain.h"
#include "platform/vesa.h"
#include "tests/support/startup_data.h"
#include "tests/support/tempdir.h"

namespace {

// Each case hands a list of environment entries to SetSoundCardSettings and reads the result back
// with GetIniString, so the ini table in memory is the only link between the two.
TEST(Gxstart, BlasterStringGivesPortIrqAndDma) {
  struct Case {
    std::vector<std::string> env;
    const char* port;
    const char* irq;
    const char* dma;
    bool detected;
  } cases[] = {
      {{"PATH=/bin", "BLASTER=A220 I5 D1 H5 P330 T6"}, "220", "5", "1", true},
      {{"BLASTER=a220 i5"}, "", "", "", true},           // lower case letters are not taken
      {{"PATH=/bin"}, "", "", "", false},
      {{"XBLASTER=A240"}, "", "", "", false},            // must begin with BLASTER=
      {{"BLASTER=A220 I5", "BLASTER=A240  D3"}, "240", "5", "3", true},  // later one wins
      {{"BLASTER="}, "", "", "", true},
  };
  for (const auto& c : cases) {
    // The table is set up anew for each case; without this the Port of 220 from the first case
    // would still be there when the second expects an empty string.
    gx::IniInitialization(100);
    testing::internal::CaptureStdout();
    gxstart::SetSoundCardSettings(c.env);
    std::string out = testing::internal::GetCapturedStdout();
    // Entries add up setting by setting. In the case with two BLASTER entries the first gives Port
    // 220 and IRQ 5, the second replaces Port with 240 and adds DMA 3, and IRQ stays 5 because the
    // second has no I.
    EXPECT_EQ(gx::GetIniString("Port"), c.port);
    EXPECT_EQ(gx::GetIniString("IRQ"), c.irq);
    EXPECT_EQ(gx::GetIniString("DMA"), c.dma);
    // Detection hangs on an entry that begins with BLASTER=, not on its content: the empty one and
    // the lower case one both count as a card while setting nothing.
    EXPECT_EQ(out.find("Sound card detected!") != std::string::npos, c.detected);
  }
}

TEST(Gxstart, RewritesGxIniFromTheTemplateKeepingOtherValues) {
  // The program opens its files by bare name, so the working directory must be the temporary one
  // before it runs. cd is declared after dir and is therefore destroyed first.
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  const std::string head = "# settings\r\nVESAgranularity=0\r\nPort=220\r\nIRQ=7\r\nDMA=1\r\nCallSign=Pilot\r\n";
  // The template must hold a line for every key the programs keep, or the rewrite is refused.
  // Cutting off head leaves the remaining lines, which must come out unchanged.
  const std::string rest = gxtest::TemplateWithEveryKey(head).substr(head.size());  // the other keys, "=0"
  dir.Write("GXPROTO.DAT", head + rest);
  dir.Write("GX.INI", "CallSign=Maverick\r\nIRQ=9\r\nNotInTemplate=1\r\n");
  testing::internal::CaptureStdout();
  int code = platform::RunProgram([] { gxstart::GxstartMain({"BLASTER=A240 D3"}); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // Order and comment line come from the template, values from three places. Port 240 and DMA 3
  // come from BLASTER; IRQ 9 and Maverick come from the old GX.INI, as BLASTER has no I;
  // granularity 64 is the detected one. NotInTemplate has no line in the template and is dropped.
  EXPECT_EQ(dir.Read("GX.INI"),
            "# settings\r\nVESAgranularity=64\r\nPort=240\r\nIRQ=9\r\nDMA=3\r\nCallSign=Maverick\r\n" + rest);
  EXPECT_EQ(out.substr(0, out.find('\n')), "GXSTART v1.11");
}

TEST(Gxstart, WithoutVesaExplainsAndLeavesGxIniAlone) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("GXPROTO.DAT", "VESAgranularity=0\r\n");
  dir.Write("GX.INI", "VESAgranularity=16\r\n");
  // The first function reports an empty VesaInfo, which stands for no VESA. The second still
  // offers 64, so a rewrite by mistake would show against the 16 in GX.INI.
  platform::SetVesaProvider([] { return platform::VesaInfo{}; }, [](int) { return 64; });
  testing::internal::CaptureStdout();
  int code = platform::RunProgram([] { gxstart::GxstartMain({}); });
  std::string out = testing::internal::GetCapturedStdout();
  // The provider is shared by the whole process, so it is put back before later tests run.
  platform::SetVesaProvider(nullptr, nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out,
            "GXSTART v1.11\nVESA Video Bios Extensions not detected.\nGraxor can not run without SVGA support.\n\n"
            "You may need to install VESA VBE drivers.\n\n"
            "Consult the manual and/or software that came with your video card\n"
            "or contact your video card manufacturer for VESA VBE drivers\n");
  EXPECT_EQ(dir.Read("GX.INI"), "VESAgranularity=16\r\n");
}

// With neither GX.INI nor a BLASTER entry, the template's own values go through, and only the
// granularity changes, from 0 to 64.
TEST(Gxstart, MissingGxIniTakesTheTemplatesValues) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  const std::string head = "VESAgranularity=0\r\n";
  const std::string rest = gxtest::TemplateWithEveryKey(head).substr(head.size());
  dir.Write("GXPROTO.DAT", head + rest);
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::RunProgram([] { gxstart::GxstartMain({}); }), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(dir.Read("GX.INI"), "VESAgranularity=64\r\n" + rest);
}

// A template that cannot be read, or that lacks a line for a setting the
// programs keep, would cost the player those settings: GX.INI stays as it
// was, the reason is printed and the exit code says it failed.
TEST(Gxstart, UnusableTemplateOrSettingsFileLeaveGxIniAlone) {
  const std::string good = gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXPROTO.DAT");
  // Guards the cases built from this text: were it empty or tiny, half of it would prove nothing.
  ASSERT_GT(good.size(), 1000u);
  std::string garbled(good.size(), '\0');
  // A fixed formula gives the same bytes on every run: 13 for i = 0, then 7932 % 251 = 151 for i =
  // 1.
  for (std::size_t i = 0; i < garbled.size(); ++i) garbled[i] = static_cast<char>((i * 7919 + 13) % 251);
  struct Case {
    const char* name;
    std::optional<std::string> proto;  // nullopt: none
    bool protoIsFolder, iniIsFolder;
    // Searched for as a part of the output, so a case may give just the beginning or the end of a
    // long list of keys.
    const char* says;
  } cases[] = {
      {"missing template", std::nullopt, false, false, "The template GXPROTO.DAT cannot be read (DOS error 2)."},
      {"template is a folder", std::nullopt, true, false, "The template GXPROTO.DAT cannot be read (DOS error 5)."},
      {"empty template", "", false, false,
       "The template GXPROTO.DAT has no line for CDaudio, Control, MasterVolume, SFXvolume, VoiceVolume, CDvolume, "
       "Gamma, SubFrames, VESAgranularity, Sound, BitmappedCapShips, SoundDriver, Voices, IRQ, DMA, Port, "
       "Modemport, ModemSpeed, CallSign, FrameAdvance, NetLog, Difficulty."},
      {"garbled template", garbled, false, false, "The template GXPROTO.DAT has no line for CDaudio, Control,"},
      {"half a template", good.substr(0, good.size() / 2), false, false, ", NetLog, Difficulty."},
      {"only commented keys", "#VESAgranularity=0\r\n;Sound=ON\r\nSound ON\r\n", false, false,
       "The template GXPROTO.DAT has no line for CDaudio,"},
      {"settings file is a folder", good, false, true, "GX.INI cannot be read (DOS error 5)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gxtest::TempDir dir;
    gxtest::ChangeDir cd(dir.path());
    // Tests whether there is a value, not whether the text is empty: "" still writes an empty
    // file, while nullopt leaves the name free for the missing and the folder case.
    if (c.proto) dir.Write("GXPROTO.DAT", *c.proto);
    if (c.protoIsFolder) {
      ASSERT_EQ(::mkdir(dir.File("GXPROTO.DAT").c_str(), 0755), 0);
    }
    const std::string ini = "CallSign=Maverick\r\nVESAgranularity=16\r\n";
    if (c.iniIsFolder) {
      ASSERT_EQ(::mkdir(dir.File("GX.INI").c_str(), 0755), 0);
    } else {
      dir.Write("GX.INI", ini);
    }
    testing::internal::CaptureStdout();
    int code = platform::RunProgram([] { gxstart::GxstartMain({"BLASTER=A240 I7 D3"}); });
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, gxstart::ExitSettingsNotWritten);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_NE(out.find("GX.INI is left as it was.\n"), std::string::npos) << out;
    // Where GX.INI is a folder there is no text to compare, so that case rests on the exit code
    // and the messages.
    if (!c.iniIsFolder) {
      EXPECT_EQ(dir.Read("GX.INI"), ini);
    }
  }
}

}  // namespace
