// Shared by the scenario generator's tests: a scratch folder (the tool
// library's fixture), a list of unit types, and the units a generation
// places read back as short texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crand.h"
#include "scengen/groupings.h"
#include "tests/unit/tools_support.h"

namespace scengentest {

class ScengenTest : public toolstest::ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    platform::CSrand(1);
  }
  scengen::unit_descripter* AddType(const char* name, int variant) {
    auto* t = new scengen::unit_descripter;
    t->GXB_name = name;
    t->Variant = static_cast<tools::Integer>(variant);
    types_.append(t);
    return t;
  }
  // Generates the groupings file and returns its units, one text each.
  std::vector<std::string> Generate(const std::string& file) {
    auto units = scengen::generate_scenario(file.c_str(), &types_);
    return Describe(*units);
  }
  // "name/variant x,y dDIR sSIDE eETA" for each unit, in list order.
  static std::vector<std::string> Describe(scengen::command_list& units) {
    std::vector<std::string> out;
    if (units.is_empty()) return out;
    units.rewind();
    for (;;) {
      auto* u = dynamic_cast<scengen::space_unit*>(units.item());
      EXPECT_NE(u, nullptr);
      if (u)
        out.push_back(std::string(u->Unit_type->GXB_name.c_str()) + "/" + std::to_string(u->Unit_type->Variant) +
                      " " + std::to_string(u->location().x()) + "," + std::to_string(u->location().y()) + " d" +
                      std::to_string(u->Direction) + " s" + std::to_string(u->Side) + " e" + std::to_string(u->ETA));
      if (units.at_end()) break;
      units.next();
    }
    return out;
  }
  std::string ErrorLog() const { return dir_.Exists("logscn.fil") ? dir_.Read("logscn.fil") : ""; }

  scengen::unit_list types_;
};

}  // namespace scengentest
