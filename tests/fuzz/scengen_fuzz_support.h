// Shared by the scenario generator's fuzz targets: each runs in a scratch
// folder of its own with no keys to press, writes the input as the data file
// it tests and reads it; a fatal report of the tool library ends one input
// (exit code 1), anything else is a fault.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/crand.h"
#include "platform/exitchain.h"
#include "scengen/commands.h"
#include "scengen/groupings.h"
#include "tests/support/scratch_folder.h"

namespace scengenfuzz {

inline void EnterScratchFolder() { gxtest::EnterScratchFolder("gxfuzz-scengen"); }

inline void WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
  gxtest::WriteScratchFile(name, data, size);
}

inline void WriteFile(const char* name, const std::string& text) {
  WriteFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Runs fn; a halt other than a fatal report is a fault.
inline void Run(const std::function<void()>& fn) {
  platform::CSrand(1);
  try {
    fn();
  } catch (const platform::HaltRequest& h) {
    if (h.code != 1) std::abort();
  }
}

// A few unit types, as a descripter file would give them.
inline void AddTypes(scengen::unit_list& types) {
  const char* names[] = {"hornet", "graxor", "frigate", "frigate", "carrier"};
  for (int i = 0; i < 5; ++i) {
    auto* t = new scengen::unit_descripter;
    t->GXB_name = names[i];
    t->Variant = static_cast<tools::Integer>(i == 3 ? 2 : 0);
    types.append(t);
  }
}

}  // namespace scengenfuzz
