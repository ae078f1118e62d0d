#include "game/gxgxb.h"

#include <string>

#include "game/GXSETP.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxvessel.h"
#include "platform/dosfile.h"

namespace gx {

namespace {

constexpr const char* kCurrent = "CURRENT.GXB";

// The scenario keywords of the 42 vessel types.
struct TypeKeyword {
  Integer code;
  const char* keyword;
};
constexpr TypeKeyword kTypeKeywords[] = {
    {Repulsor, "repulsor"},         {Jumpgate, "jumpgate"},
    {Graxor, "graxor"},             {Flea, "flea"},
    {FireBlossum, "fireblossum"},   {Archer, "archer"},
    {Porcupine, "porcupine"},       {Frigate, "frigate"},
    {Destroyer, "destroyer"},       {Phoenix, "phoenix"},
    {SuperGraxor, "supergraxor"},   {Cruiser, "cruiser"},
    {Wyvern, "wyvern"},             {Dreadnaught, "dreadnaught"},
    {Hornet, "hornet"},             {Typhoon, "typhoon"},
    {Mosquito, "mosquito"},         {MorvikFly, "morvikfly"},
    {Devastator, "devastator"},     {Starfighter, "starfighter"},
    {Morvik, "morvik"},             {EscortCarrier, "escortcarrier"},
    {Hydra, "hydra"},               {Spectre, "spectre"},
    {LightCarrier, "lightcarrier"}, {Executor, "executor"},
    {Sniper, "sniper"},             {Racker, "racker"},
    {StrikeCarrier, "strikecarrier"}, {Carrier, "carrier"},
    {AuxCarrier, "auxcarrier"},     {Starbase, "starbase"},
    {BattleStation, "battlestation"}, {SpaceStation, "spacestation"},
    {LargeFreighter, "largefreighter"}, {SmallFreighter, "smallfreighter"},
    {Liner, "liner"},               {Transport, "transport"},
    {Shuttlecraft, "shuttlecraft"}, {Skiff, "skiff"},
    {Shrike, "shrike"},             {Hunter, "hunter"},
};
static_assert(sizeof(kTypeKeywords) / sizeof(kTypeKeywords[0]) == 42);

// The token stream of a scenario file: lines of at most 255 characters
// (DOS text, Ctrl-Z ends the file), tokens separated by blanks only.
class TokenReader {
 public:
  explicit TokenReader(std::string_view dosName) { file_.Open(dosName); }

  // The next token; empty only at the end of the file.
  std::string Token() {
    for (;;) {
      while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
      if (pos_ < line_.size()) {
        std::size_t end = line_.find(' ', pos_);
        if (end == std::string::npos) end = line_.size();
        std::string t = line_.substr(pos_, end - pos_);
        pos_ = end;
        return t;
      }
      // The buffer is used up: the next line, or the end of the file.
      if (!file_.ReadLine(line_)) {
        line_.clear();
        pos_ = 0;
        return {};
      }
      pos_ = 0;
    }
  }

  Longint Integer32() { return GXBnumber(Token()); }

 private:
  platform::TextReader file_{255};
  std::string line_;
  std::size_t pos_ = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name with ".GXB" appended when its file part holds no extension.
std::string WithExtension(std::string_view name) {
  std::string n(name);
  std::size_t slash = n.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (n.find('.', start) == std::string::npos) n += ".GXB";
  return n;
}

bool IsWorkingCopy(std::string_view name) {
  return platform::EqualNoCase(name, kCurrent) || platform::SameFile(name, kCurrent);
}

bool ValidSlot(Longint v) { return v >= 1 && v <= MaxVessels; }

// Reads a "*ves" block into the next vessel slot. When all 1000 slots are
// taken the block's tokens are read the same way but nothing is kept.
void ReadVesselBlock(TokenReader& in, int& dropped) {
  const bool keep = VesselIndex < MaxVessels;
  Integer slot = 0;
  VesselRec* v = nullptr;
  if (keep) {
    slot = static_cast<Integer>(VesselIndex + 1);
    VesselIndex = slot;
    v = Vessel[slot];
    SetAIlevel(slot, AIseasoned);
    v->Designation = 65792;  // colour 1, subgroup 1, number 0
    v->Command = CommandAttack;
    v->control = Robot1;
    v->Level = 1;
    v->Side = 1;
    v->Paint = xWhite;
    v->Color = xWhite;
    v->RadarColor = xLightCyan;
    v->Active = true;
  } else {
    ++dropped;
  }
  for (;;) {
    std::string key = in.Token();
    if (key.empty() || key == "-end") break;
    if (key == "+type") {
      Integer code = VesselTypeFromKeyword(in.Token());
      if (keep && code != 0) RunClassRoutine(slot, code, 0);
    } else if (key == "+var") {
      Integer variant = ToInteger(in.Integer32());
      if (keep)
        AddVessel(slot, v->vtype, variant, v->AIlevel, v->x, v->y, v->d, v->Side, ToInteger(v->ETA));
    } else if (key == "+name") {
      std::string name = in.Token();
      for (char& c : name)
        if (c == '_') c = ' ';
      if (keep) v->VesselName = name;
    } else if (key == "+des") {
      Longint des = in.Integer32();
      if (keep) v->Designation = des;
    } else if (key == "+AI") {
      Integer level = ToInteger(in.Integer32());
      if (keep) SetAIlevel(slot, level);
    } else if (key == "+pos") {
      Longint x = in.Integer32();
      Longint y = in.Integer32();
      if (keep) {
        v->x = v->ox = x;
        v->y = v->oy = y;
      }
    } else if (key == "+dir") {
      Longint dir = in.Integer32();
      if (keep) v->d = v->od = static_cast<Integer>(dir % NumDegrees + NumDegrees);
    } else if (key == "+side") {
      Byte side = ToByte(in.Integer32());
      if (!keep) continue;
      if (side == 1) {
        v->Side = 1;
        v->Paint = v->Color = xWhite;
        v->RadarColor = xLightCyan;
      } else if (side == 2) {
        v->Side = 2;
        // The side-2 picture is the side-1 one plus SideInc; a second
        // "+side 2" must not shift it again, out of the image table.
        if (v->Image >= 0 && v->Image < SideInc) v->Image = static_cast<Integer>(v->Image + SideInc);
        v->Paint = v->Color = v->RadarColor = xLightRed;
      } else {
        // Neither side; any other number would index the tables kept per
        // side.
        v->Side = 0;
      }
    } else if (key == "+eta") {
      Integer eta = ToInteger(in.Integer32());
      if (keep) SetETA(slot, eta);
    }
  }
}

// Appends the numbers up to a closing 0 behind the entries already in the
// list (the new entries start at the first 0), keeping room for the closing
// 0 and taking only the values accepted.
template <class T, int Hi, class Accept>
void ReadZeroEndedList(TokenReader& in, Arr<T, 1, Hi>& list, Accept accept) {
  int n = 1;
  while (n <= Hi && list[n] != 0) ++n;
  for (;;) {
    Longint value = in.Integer32();
    if (value == 0) break;
    if (n < Hi && accept(value)) list[n++] = static_cast<T>(value);
  }
  if (n <= Hi) list[n] = 0;
}

// Reads a "*mis" block into the next mission slot (into a scratch record
// that is thrown away when all 25 slots are taken), then builds its target
// list from its units and groups.
void ReadMissionBlock(TokenReader& in, int& dropped) {
  MissionRec scratch;
  MissionRec* m = &scratch;
  if (MissionIndex < MaxMissions) {
    MissionIndex = static_cast<Integer>(MissionIndex + 1);
    m = Mission[MissionIndex];
  } else {
    ++dropped;
  }
  for (;;) {
    std::string key = in.Token();
    if (key.empty() || key == "-end") break;
    if (key == "+type") {
      std::string kind = in.Token();
      if (kind == "disengage") m->mType = mDisengage;
      else if (kind == "destroy") m->mType = mDestroy;
    } else if (key == "+pos") {
      m->x = in.Integer32();
      m->y = in.Integer32();
    } else if (key == "+Mside") {
      m->MissionSide = in.Integer32();
    } else if (key == "+Bside") {
      m->BlockSide = in.Integer32();
    } else if (key == "+Mpts") {
      m->MaxMissionPoints = in.Integer32();
    } else if (key == "+Bpts") {
      m->MaxBlockPoints = in.Integer32();
    } else if (key == "+units") {
      ReadZeroEndedList(in, m->TargetUnit, ValidSlot);
    } else if (key == "+groups") {
      ReadZeroEndedList(in, m->TargetGroup, [](Longint) { return true; });
    }
  }
  // Targets: every unit, then for every group the vessels read so far whose
  // colour and subgroup are the group's, in slot order; ended by 0.
  int n = 1;
  auto add = [&](Integer t) {
    if (n < MaxMissionTargets) m->Target[n++] = t;
  };
  for (int u = 1; u <= MaxMissionUnits && m->TargetUnit[u] != 0; ++u) add(m->TargetUnit[u]);
  for (int g = 1; g <= MaxMissionGroups && m->TargetGroup[g] != 0; ++g) {
    std::uint32_t group = (static_cast<std::uint32_t>(m->TargetGroup[g]) >> 8) & 0xFFFF;
    for (int v = 1; v <= VesselIndex; ++v)
      if (((static_cast<std::uint32_t>(Vessel[v]->Designation) >> 8) & 0xFFFF) == group)
        add(static_cast<Integer>(v));
  }
  m->Target[n] = 0;
}

// Adds one line with CR LF. A line longer than the 255 characters the reader
// takes is broken between tokens (a block may span lines).
void AppendLine(std::string& out, const std::string& line) {
  constexpr std::size_t kMax = 255;
  if (line.size() <= kMax) {
    out += line;
    out += "\r\n";
    return;
  }
  std::string part;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    std::string token = line.substr(pos, end - pos);
    if (!part.empty() && part.size() + 1 + token.size() > kMax) {
      out += part + "\r\n";
      part.clear();
    }
    if (!token.empty()) part += part.empty() ? token : " " + token;
    pos = end + 1;
  }
  if (!part.empty()) out += part + "\r\n";
}

std::string VesselLine(const VesselRec& v) {
  // A type without a keyword gets no "+type": the reader would take "+var"
  // as the keyword and lose the variant.
  std::string keyword = VesselTypeKeyword(v.vtype);
  std::string s = "*ves ";
  if (!keyword.empty()) s += "+type " + keyword + " ";
  s += "+var " + std::to_string(v.Variant);
  if (!v.VesselName.empty()) {
    std::string name = v.VesselName.str();
    for (char& c : name)
      if (c == ' ') c = '_';
    s += " +name " + name;
  }
  s += " +des " + std::to_string(v.Designation);
  s += " +AI " + std::to_string(v.AIlevel);
  s += " +pos " + std::to_string(v.x) + " " + std::to_string(v.y);
  s += " +dir " + std::to_string(v.d % NumDegrees);
  s += " +side " + std::to_string(v.Side);
  s += " +eta " + std::to_string(v.ETA);
  s += " -end";
  return s;
}

std::string MissionLine(const MissionRec& m) {
  // A kind the reader does not know gets no "+type": the reader would take
  // the next word as the kind and lose the units behind it.
  std::string s = "*mis ";
  if (m.mType == mDisengage) s += "+type disengage ";
  else if (m.mType == mDestroy) s += "+type destroy ";
  s += "+units ";
  for (int u = 1; u <= MaxMissionUnits; ++u) {
    s += std::to_string(m.TargetUnit[u]) + " ";
    if (m.TargetUnit[u] == 0) break;
    if (u == MaxMissionUnits) s += "0 ";
  }
  // Groups and position are written too, so that a mission against a group
  // keeps its targets when the scenario is saved and read again.
  if (m.TargetGroup[1] != 0) {
    s += "+groups ";
    for (int g = 1; g <= MaxMissionGroups && m.TargetGroup[g] != 0; ++g)
      s += std::to_string(m.TargetGroup[g]) + " ";
    s += "0 ";
  }
  if (m.x != 0 || m.y != 0) s += "+pos " + std::to_string(m.x) + " " + std::to_string(m.y) + " ";
  s += "+Mside " + std::to_string(m.MissionSide) + " +Bside " + std::to_string(m.BlockSide) + " ";
  s += "+Mpts " + std::to_string(m.MaxMissionPoints) + " +Bpts " + std::to_string(m.MaxBlockPoints) + " ";
  s += "-end";
  return s;
}

}  // namespace

std::string VesselTypeKeyword(Integer vtype) {
  for (const auto& t : kTypeKeywords)
    if (t.code == vtype) return t.keyword;
  return {};
}

Integer VesselTypeFromKeyword(std::string_view keyword) {
  for (const auto& t : kTypeKeywords)
    if (keyword == t.keyword) return t.code;
  return 0;
}

Longint GXBnumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i >= t.size()) return 0;
  unsigned long long value = 0;
  if (t[i] == '$') {
    ++i;
    if (i >= t.size()) return 0;
    for (; i < t.size(); ++i) {
      int h = HexDigit(t[i]);
      if (h < 0) return 0;
      value = value * 16 + static_cast<unsigned>(h);
      if (value > 0xFFFFFFFFULL) return 0;  // more than 32 bits
    }
    // Hexadecimal values fill all 32 bits ($FFFFFFFF is -1).
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<Longint>(bits);
  }
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    value = value * 10 + static_cast<unsigned>(t[i] - '0');
    if (value > 2147483648ULL) return 0;
  }
  if (negative) return static_cast<Longint>(-static_cast<long long>(value));
  if (value > 2147483647ULL) return 0;
  return static_cast<Longint>(value);
}

void MakeDesignations() {
  RefreshDesignations();
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    VesselRec& v = *Vessel[i];
    if ((v.Designation & 0xFF) == 0) RefreshDesignations();
    std::uint32_t d = static_cast<std::uint32_t>(v.Designation);
    int colour = static_cast<int>((d >> 16) & 0xFF);
    int subgroup = static_cast<int>((d >> 8) & 0xFF);
    int number = static_cast<int>(d & 0xFF);
    // A number that carried into the subgroup byte can leave the tables.
    std::string id = MissionColors.InRange(colour) ? MissionColorLetters[colour].str() : "?";
    id += MissionSubGroups.InRange(subgroup) ? MissionSubGroups[subgroup].str().substr(0, 1) : "?";
    id += "-" + std::to_string(number);
    v.ShortID = id;
  }
}

void GXBreload() {
  ClearRecords();
  int droppedVessels = 0, droppedMissions = 0;
  {
    TokenReader in(kCurrent);
    for (;;) {
      std::string t = in.Token();
      if (t.empty()) break;
      if (t == "*ves") ReadVesselBlock(in, droppedVessels);
      else if (t == "*mis") ReadMissionBlock(in, droppedMissions);
    }
  }
  if (droppedVessels > 0)
    log("CURRENT.GXB: " + std::to_string(droppedVessels) + " vessels beyond the 1000 slots ignored");
  if (droppedMissions > 0)
    log("CURRENT.GXB: " + std::to_string(droppedMissions) + " missions beyond the 25 slots ignored");
  TrueVesselIndex = VesselIndex;
  OldVesselIndex = VesselIndex;
  Vessel[1]->control = Player;
  MakeDesignations();
  for (int i = 1; i <= VesselIndex; ++i) NumberPayloadGroups(static_cast<Integer>(i));
}

int GXBload(std::string_view name) {
  std::string n = name.empty() ? std::string("DEFAULT.GXB") : WithExtension(name);
  if (!IsWorkingCopy(n)) {
    int err = platform::CopyFileKeepDate(n, kCurrent);
    if (err != 0) {
      log("Scenario file " + n + (err == platform::kDosFileNotFound ? " not found" : " could not be copied") +
          " (error " + std::to_string(err) + ")");
      GXBreload();
      return err;
    }
  }
  GXBreload();
  GXBfile = n;
  GXBprettyname = n;
  return 0;
}

std::string GXBtext(std::string_view fileName) {
  std::string header(fileName);
  // A blank in the name could make a word of the comment read as a block.
  for (char& c : header)
    if (c == ' ') c = '_';
  std::string out;
  AppendLine(out, "# " + header);
  AppendLine(out, std::string("# Generated by Graxor ") + VersionString);
  for (int i = 1; i <= VesselIndex; ++i) AppendLine(out, VesselLine(*Vessel[i]));
  for (int i = 1; i <= MissionIndex; ++i) AppendLine(out, MissionLine(*Mission[i]));
  return out;
}

int GXBsave(std::string_view name) {
  std::string n = name.empty() ? std::string(kCurrent) : WithExtension(name);
  std::string text = GXBtext(n);
  int err = platform::WriteBinaryFileAtomic(n, text.data(), text.size());
  if (err != 0) {
    log("Error writing scenario file " + n + " (error " + std::to_string(err) + ")");
    return err;
  }
  if (!IsWorkingCopy(n)) {
    GXBfile = n;
    GXBprettyname = n;
  }
  return 0;
}

}  // namespace gx
