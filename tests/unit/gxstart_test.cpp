// The start-up configurator: VESA check, granularity and sound card
// settings, and the rewrite of GX.INI.
#include <gtest/gtest.h>

#include "game/ini.h"
#include "gxstart/gxstart.h"
#include "platform/exitchain.h"
#include "platform/vesa.h"
#include "tests/support/tempdir.h"

namespace {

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
    gx::IniInitialization(100);
    testing::internal::CaptureStdout();
    gxstart::SetSoundCardSettings(c.env);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gx::GetIniString("Port"), c.port);
    EXPECT_EQ(gx::GetIniString("IRQ"), c.irq);
    EXPECT_EQ(gx::GetIniString("DMA"), c.dma);
    EXPECT_EQ(out.find("Sound card detected!") != std::string::npos, c.detected);
  }
}

TEST(Gxstart, RewritesGxIniFromTheTemplateKeepingOtherValues) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("GXPROTO.DAT", "# settings\r\nVESAgranularity=0\r\nPort=220\r\nIRQ=7\r\nDMA=1\r\nCallSign=Pilot\r\n");
  dir.Write("GX.INI", "CallSign=Maverick\r\nIRQ=9\r\nNotInTemplate=1\r\n");
  testing::internal::CaptureStdout();
  int code = platform::RunProgram([] { gxstart::GxstartMain({"BLASTER=A240 D3"}); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read("GX.INI"), "# settings\r\nVESAgranularity=64\r\nPort=240\r\nIRQ=9\r\nDMA=3\r\nCallSign=Maverick\r\n");
  EXPECT_EQ(out.substr(0, out.find('\n')), "GXSTART v1.11");
}

TEST(Gxstart, WithoutVesaExplainsAndLeavesGxIniAlone) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("GXPROTO.DAT", "VESAgranularity=0\r\n");
  dir.Write("GX.INI", "VESAgranularity=16\r\n");
  platform::SetVesaProvider([] { return platform::VesaInfo{}; }, [](int) { return 64; });
  testing::internal::CaptureStdout();
  int code = platform::RunProgram([] { gxstart::GxstartMain({}); });
  std::string out = testing::internal::GetCapturedStdout();
  platform::SetVesaProvider(nullptr, nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out,
            "GXSTART v1.11\nVESA Video Bios Extensions not detected.\nGraxor can not run without SVGA support.\n\n"
            "You may need to install VESA VBE drivers.\n\n"
            "Consult the manual and/or software that came with your video card\n"
            "or contact your video card manufacturer for VESA VBE drivers\n");
  EXPECT_EQ(dir.Read("GX.INI"), "VESAgranularity=16\r\n");
}

TEST(Gxstart, MissingGxIniAndMissingTemplate) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::RunProgram([] { gxstart::GxstartMain({}); }), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(dir.Exists("GX.INI"));  // no template: nothing written
  dir.Write("GXPROTO.DAT", "VESAgranularity=0\r\nSound=ON\r\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::RunProgram([] { gxstart::GxstartMain({}); }), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(dir.Read("GX.INI"), "VESAgranularity=64\r\nSound=ON\r\n");
}

}  // namespace
