// A vessel record of its own for the catalogue tests: vessel 1, cleared
// before each build, with the names table read from a NAMES.DAT written
// into a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/GXvar.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "tests/support/tempdir.h"

namespace cattest {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { gx::Vessel[1] = new gx::VesselRec{}; }
  void TearDown() override {
    gx::ClearVesselRecord(*gx::Vessel[1]);
    delete gx::Vessel[1];
    gx::Vessel[1] = nullptr;
    delete gx::RandomNameBuffer;
    gx::RandomNameBuffer = nullptr;
  }

  // Reads the names table from a NAMES.DAT with the given content (none
  // at all when content is null).
  void LoadNames(const char* content) {
    gxtest::TempDir dir;
    if (content) dir.Write("NAMES.DAT", content);
    gxtest::ChangeDir cd(dir.path());
    gx::LoadRandomNames();
  }

  // Builds vessel 1 from a cleared record, as AddVessel does.
  gx::VesselRec& Build(gx::Integer vtype, gx::Integer variant) {
    gx::ClearVesselRecord(*gx::Vessel[1]);
    EXPECT_TRUE(gx::RunClassRoutine(1, vtype, variant)) << "type " << vtype;
    return *gx::Vessel[1];
  }

  gx::VesselRec& V() { return *gx::Vessel[1]; }
  gx::PayloadRec& Slot(int s) {
    gx::PayloadRec* p = gx::Vessel[1]->Payload[s];
    EXPECT_NE(p, nullptr) << "slot " << s << " not mounted";
    static gx::PayloadRec none;
    return p ? *p : none;
  }
};

// The 42 vessel types.
inline constexpr int kAllTypes[] = {17,  22,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,
                                    82,  83,  84,  85,  86,  87,  105, 106, 107, 108, 109, 110, 111, 112,
                                    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126};

}  // namespace cattest
