#include "tests/runner/battle_state.h"

#include <cstring>
#include <sstream>

#include "game/GXSETP.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_input.h"
#include "game/gx_start.h"
#include "game/gxvessel.h"
#include "game/xmkey.h"

namespace gxrun {

namespace {

class Hasher {
 public:
  template <class T>
  Hasher& operator()(const T& v) {
    if constexpr (std::is_same_v<T, gx::Real>) {
      Bytes(&v, 10);  // the 80 bits of the x87 value, not its padding
    } else if constexpr (std::is_arithmetic_v<T>) {
      Bytes(&v, sizeof v);
    } else {
      Compound(v);
    }
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  template <class T, int Lo, int Hi>
  void Compound(const gx::Arr<T, Lo, Hi>& a) {
    for (const T& e : a) (*this)(e);
  }
  template <int N>
  void Compound(const gx::PStr<N>& s) {
    (*this)(static_cast<std::uint8_t>(s.size()));
    Bytes(s.data(), static_cast<std::size_t>(s.size()));
  }
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= b[i];
      h_ *= 1099511628211ull;
    }
  }
  std::uint64_t h_ = 14695981039346656037ull;
};

#include "tests/runner/battle_state_fields.inc"

}  // namespace

std::uint64_t LogicalStateHash() {
  using namespace gx;
  Hasher h;
  h(FrameCount)(LogicalSeed)(VesselIndex)(TrueVesselIndex)(DeviceIndex)(MissionIndex)(quit);
  for (int i = 1; i <= 16; ++i) h(Input[i]);
  for (int i = 1; i <= VesselIndex && i <= MaxVessels; ++i) {
    const VesselRec& v = *Vessel[i];
    HashRecord(h, v);
    for (int k = 1; k <= v.NumberOfWeapons && k <= MaxPayload; ++k)
      if (v.Payload[k]) HashRecord(h, *v.Payload[k]);
  }
  for (int i = 1; i <= DeviceIndex && i <= MaxDevices; ++i) HashRecord(h, *Device[i]);
  for (int i = 1; i <= MissionIndex && i <= MaxMissions; ++i) HashRecord(h, *Mission[i]);
  // RedAlert and ConditionGreen follow this station's screen vessel (its
  // side and its target), so they are left out: stations differ there.
  h(CarnagePoints)(VictoryPoints)(BattleUnits);
  return h.value();
}

// ---------------------------------------------------------------------------
// Key scripts

int ScanOfKey(std::string_view name) {
  struct Name {
    const char* name;
    int scan;
  };
  static const Name names[] = {
      {"esc", 1},    {"1", 2},      {"w", 17},     {"t", 20},     {"enter", 28}, {"ctrl", 29},
      {"a", 30},     {"alt", 56},   {"space", 57}, {"f9", 67},    {"f10", 68},   {"up", 72},
      {"left", 75},  {"right", 77}, {"down", 80},  {"f12", 88},   {"kpminus", 74}, {"kpplus", 78},
  };
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const auto& n : names)
    if (lower == n.name) return n.scan;
  if (!lower.empty() && lower.find_first_not_of("0123456789") == std::string::npos && lower.size() <= 3) {
    int v = std::stoi(lower);
    if (v >= 1 && v <= 127) return v;
  }
  return 0;
}

bool ParseKeyScript(std::string_view text, std::vector<KeySpan>& spans, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    KeySpan s;
    std::string last;
    auto frame = [](const std::string& w, long& out) {
      if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string::npos) return false;
      out = std::stol(w);
      return true;
    };
    if (!frame(first, s.first) || !(words >> last) || !frame(last, s.last) || s.last < s.first) {
      error = "line " + std::to_string(number) + ": expected FIRST LAST KEY...";
      return false;
    }
    std::string key;
    while (words >> key) {
      int scan = ScanOfKey(key);
      if (!scan) {
        error = "line " + std::to_string(number) + ": unknown key \"" + key + "\"";
        return false;
      }
      s.scans.push_back(scan);
    }
    if (s.scans.empty()) {
      error = "line " + std::to_string(number) + ": no key";
      return false;
    }
    spans.push_back(std::move(s));
  }
  return true;
}

void ApplyKeys(const std::vector<KeySpan>& spans, long frame) {
  gx::Key.Fill(false);
  gx::Key[30] = true;  // the fast key: the battle runs as fast as it can
  for (const auto& s : spans)
    if (frame >= s.first && frame <= s.last)
      for (int scan : s.scans) gx::Key[scan] = true;
}

// ---------------------------------------------------------------------------
// Start-up and a battle for benchmarks

void StartHeadlessGame() {
  gx::InitializeModules();
  gx::InitializeGeneralRecords();
  gx::BuildTrigTables();
  gx::InitSetup();  // the battle screen's mode
  gx::InitializeInput();
}

void MakeBattle(int n) {
  using namespace gx;
  ClearRecords();
  // Adding a vessel can draw its name: from the same seed, so that every
  // battle of a size is the same battle whatever ran before it.
  RandSeed = 69;
  // Fighters, bombers and capital ships of both sides on a grid 300 apart,
  // the two fleets 3000 apart and facing each other.
  static const Integer types[] = {Hornet, Typhoon, Mosquito, Starfighter, Archer, Frigate, Destroyer, Cruiser};
  for (int i = 0; i < n; ++i) {
    const int side = 1 + (i & 1);
    const int row = i / 2;
    const Longint x = (side == 1 ? -1500 : 1500) + (row % 10) * 300 * (side == 1 ? -1 : 1);
    const Longint y = (row / 10) * 300 - 1500;
    AddVessel(-1, types[(i / 2) % 8], 0, 4, x, y, side == 1 ? 384 : 576, static_cast<Integer>(side), 0);
  }
  Vessel[1]->control = Player;
  Vessel[1]->ControlParam = 1;
  ScreenVessel = 1;
  // What a launch sets before the first frame, so that a second battle in
  // the same process starts like the first.
  CountMissionUnits();
  FrameCount = 0;
  RandSeed = LogicalSeed = 69;
  GraphicSeed = 6969;
  ConditionGreen = 0;
  RedAlert = 0;
  LastBitch = -100;
  CarnagePoints = {};
  VictoryPoints = {};
  ScreenKnockX = ScreenKnockY = ScreenKnockDX = ScreenKnockDY = 0;
  ScreenKnocked = false;
  DesyncFrame = -1;
}

}  // namespace gxrun
