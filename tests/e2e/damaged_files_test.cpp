// Every file of the run folder that the programs read, made empty, random
// and cut in half, as a player's disk or a careless copy would leave it: the
// programs that read it never crash, hang or trip a sanitizer; each either
// works as with the good file or names the file and ends with a non-zero
// exit code; and the player's GX.INI and scenarios stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/GXinit.h"
#include "game/gxsoundfiles.h"
#include "platform/dosfile.h"
#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { Empty, Random, Half };

struct Row {
  std::string file;
  Damage damage;
};

// A calibration as the calibration screen writes it; the run folder has
// none, so the test folder gets this one (and GX.INI the joystick) for the
// rows of center.dat.
const std::string kCalibration("\x60\xff\x96\x00\x56\xff\x8c\x00\xc8\x00\xd2\x00", 12);

std::vector<std::string> ImageSets() {
  std::vector<std::string> v;
  for (const auto& set : gx::ImageSetList) v.push_back(set.file);
  return v;
}

std::vector<std::string> Sounds() {
  std::vector<std::string> v;
  for (const gx::SoundFile& s : gx::SoundFileList) v.push_back(s.file);
  return v;
}

// The scenario generator's data files, as the build copies them into the
// run folder, and its font.
std::vector<std::string> GeneratorFiles() {
  std::vector<std::string> v = {"default.fnt"};
  for (const auto& e : fs::directory_iterator(std::string(GX_SOURCE_DIR) + "/scengen/data"))
    v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

// The formation randomizer's and the fleet builder's data files, as the
// build copies them into the run folder (chance.dat is made from the
// randomizer's chance.chn).
std::vector<std::string> ToolFiles() {
  std::vector<std::string> v = {"chance.dat"};
  for (const char* folder : {"/randgen/data", "/shipyard/data"})
    for (const auto& e : fs::directory_iterator(std::string(GX_SOURCE_DIR) + folder))
      v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

const std::vector<std::string> kPictures = {"graxpal.pcx", "GXTITLE.PCX", "GXPLAY.PCX", "MAINMENU.PCX"};
const std::vector<std::string> kOthers = {"GX.INI", "GXPROTO.DAT", "DEFAULT.GXB", "NAMES.DAT", "center.dat"};

std::vector<Row> Rows(const std::vector<std::string>& files, std::vector<Damage> damages) {
  std::vector<Row> rows;
  for (const auto& f : files)
    for (Damage d : damages) rows.push_back({f, d});
  return rows;
}

void PrintTo(const Row& row, std::ostream* os) {
  const char* d[] = {"empty", "random", "half"};
  *os << row.file << " " << d[static_cast<int>(row.damage)];
}

bool Is(const std::string& file, const char* extension) {
  return platform::EqualNoCase(fs::path(file).extension().string(), extension);
}

std::string Lower(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// The same bytes on every run of a row: a generator seeded from the name.
std::string RandomBytes(const std::string& file, std::size_t size) {
  std::uint32_t seed = 2166136261u;
  for (unsigned char c : file) seed = (seed ^ c) * 16777619u;
  std::mt19937 gen(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xFF);
  return out;
}

std::string Damaged(const Row& row, const std::string& good) {
  switch (row.damage) {
    case Damage::Empty: return "";
    case Damage::Random: return RandomBytes(row.file, std::max<std::size_t>(good.size(), 12));
    case Damage::Half: return good.substr(0, good.size() / 2);
  }
  return good;
}

// A program run of the row: which program, what it is given, for the
// console tools the keys and answers typed into it, and the game's script.
struct Program {
  std::string name;
  std::vector<std::string> args;
  std::string input = {};
  std::string keys = "fast on\n@60 close\n";
};

// The game into the flight bay and out again, which rewrites GX.INI from
// its template, then the end from the main menu.
const Program kGameThroughTheBay = {
    "GXMAIN", {}, {}, "fast on\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Enter\n"};

// The randomizer run as a user would: the chance file it offers, then a
// grid; the fleet builder: a fighter of the first group, done, a file name
// and the first formation.
const Program kRandomizer = {"GRXRND", {}, "\nB"};
const Program kFleetBuilder = {"shipyard", {}, "abmfleet.gxb\n1"};

// The programs that read the file: the game, which reads what it needs at
// start-up, and for the template also on leaving the flight bay, where it
// rewrites GX.INI; the start-up configurator for the settings and their
// template; the battle runner (the game's own battle loop) for the scenario
// and the names; the scenario generator, as the game runs it, on every
// shipped groupings file for its own files.
std::vector<Program> Readers(const std::string& file) {
  const std::vector<std::string> generator = GeneratorFiles();
  if (std::find(generator.begin(), generator.end(), file) != generator.end()) {
    std::vector<Program> p;
    for (const auto& g : generator)
      if (Is(g, ".SCN")) p.push_back({"GRXSCN", {"external", g}});
    return p;
  }
  const std::vector<std::string> tools = ToolFiles();
  if (std::find(tools.begin(), tools.end(), file) != tools.end()) {
    if (file == "shipcost.dat" || file == "chance.dat") return {kFleetBuilder};
    if (file == "variants.dat") return {kRandomizer, kFleetBuilder};
    return {kRandomizer};
  }
  std::vector<Program> p = {{"GXMAIN", {}}};
  if (file == "GXPROTO.DAT") p.push_back(kGameThroughTheBay);
  if (file == "GX.INI" || file == "GXPROTO.DAT") p.push_back({"GXSTART", {}});
  if (file == "DEFAULT.GXB" || file == "NAMES.DAT") p.push_back({"gxrunner", {"DEFAULT.GXB", "--frames", "40"}});
  return p;
}

// What a program must do with the damaged file: refuse it (name it and end
// with a non-zero exit code), work as with the good file, or either of the
// two where it is not yet settled which (files that are read later, or
// not at all yet, and files whose damage may leave them readable).
enum class Expect { Refuse, Work, Either };

Expect Expected(const Row& row, const Program& program) {
  const std::string& f = row.file;
  if (program.name == "GXMAIN") {
    // Every image set, the palette picture, the title picture and (with
    // sound on) every sound are loaded at start-up and checked; GX.INI
    // without its window granularity stops the game.
    if (Is(f, ".IMG") || f == "graxpal.pcx" || f == "GXTITLE.PCX") return Expect::Refuse;
    // A sound is refused unless it keeps its signature; a sound cut short
    // plays what is left of it.
    if (Is(f, ".VOC")) return row.damage == Damage::Half ? Expect::Work : Expect::Refuse;
    if (f == "GX.INI" && row.damage != Damage::Half) return Expect::Refuse;
    // A refused calibration leaves the keyboard in use.
    if (f == "center.dat" || f == "GXPROTO.DAT") return Expect::Work;
  }
  if (program.name == "GXSTART") return f == "GXPROTO.DAT" ? Expect::Refuse : Expect::Work;
  return Expect::Either;
}

// Texts of the programs' own that stand for a file without naming it: the
// game's refusal of settings without a valid window granularity, the
// picture unit's refusal of a file that is no PCX picture of a kind it
// reads, the scenario generator's fatal ends for its font and for a
// configuration that names no unit-descriptor file, and the randomizer's
// for its formula.
const std::vector<std::string> kPictureTexts = {
    "This is not a valid PCX image file.", "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image"};
const std::map<std::string, std::vector<std::string>> kTextsForFile = {
    {"GX.INI", {"VESA granularity invalid.  VESA BIOS is probably not installed."}},
    {"graxpal.pcx", kPictureTexts},
    {"GXTITLE.PCX", kPictureTexts},
    {"GXPLAY.PCX", kPictureTexts},
    {"MAINMENU.PCX", kPictureTexts},
    {"default.fnt", {"Error: can't load font!"}},
    {"grxrand.cfg", {"Error: can't read descripter file []!"}},
    // The randomizer's formula comes from formula.dat: a formula that is no
    // dice formula ends the tool library's evaluator.
    {"formula.dat", {"Error: NAN"}},
};

bool NamesTheFile(const std::string& file, const std::string& output) {
  if (Lower(output).find(Lower(file)) != std::string::npos) return true;
  auto texts = kTextsForFile.find(file);
  if (texts == kTextsForFile.end()) return false;
  for (const auto& t : texts->second)
    if (output.find(t) != std::string::npos) return true;
  return false;
}

// A copy of the run folder's data files (the programs run from the run
// folder itself), with the good or the damaged file.
class Folder {
 public:
  Folder(const Row& row, bool damaged) {
    for (const auto& e : fs::directory_iterator(GX_RUN_DIR)) {
      if (!e.is_regular_file()) continue;
      if ((fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
      fs::copy_file(e.path(), fs::path(dir_.path()) / e.path().filename());
    }
    if (row.file == "center.dat") {
      dir_.Write("center.dat", kCalibration);
      std::string ini = dir_.Read("GX.INI");
      std::size_t at = ini.find("Control=Keyboard");
      if (at != std::string::npos) ini.replace(at, 16, "Control=Joystick");
      dir_.Write("GX.INI", ini);
    }
    if (damaged) dir_.Write(row.file, Damaged(row, dir_.Read(row.file)));
  }
  const gxtest::TempDir& dir() const { return dir_; }

  // GX.INI and every scenario, by name.
  std::map<std::string, std::string> Kept() const {
    std::map<std::string, std::string> kept;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      std::string name = e.path().filename().string();
      std::string upper = platform::UpperAscii(name);
      if (upper == "GX.INI" || fs::path(upper).extension() == ".GXB") kept[name] = dir_.Read(name);
    }
    return kept;
  }

  gxtest::ProcResult Run(const Program& p) const {
    dir_.Write("keys.txt", p.keys);
    gxtest::ProcOptions opt;
    opt.cwd = dir_.path();
    opt.env["GX_KEYS"] = dir_.File("keys.txt");
    opt.env["GX_SEED"] = "7";
    opt.input = p.input;
    opt.timeoutMs = 120000;
    return gxtest::RunProc(gxtest::ProgramPath(p.name), p.args, opt);
  }

 private:
  gxtest::TempDir dir_;
};

class DamagedFile : public ::testing::TestWithParam<Row> {};

TEST_P(DamagedFile, IsTakenAsGoodOrNamedWithoutHarm) {
  const Row& row = GetParam();
  for (const Program& program : Readers(row.file)) {
    SCOPED_TRACE(program.name);
    Folder good(row, false);
    const gxtest::ProcResult base = good.Run(program);
    ASSERT_FALSE(base.timedOut);
    const std::string baseLog = good.dir().Read("GX.LOG");

    Folder bad(row, true);
    const std::map<std::string, std::string> before = bad.Kept();
    const gxtest::ProcResult r = bad.Run(program);
    // The console tools tell of a fatal error on the screen only with "Err!
    // Read log file": the reason stands in their file "log".
    const std::string output = r.out + r.err + (bad.dir().Exists("log") ? bad.dir().Read("log") : "");
    ASSERT_FALSE(r.timedOut) << "hangs";
    EXPECT_EQ(r.signal, 0) << output;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    const bool works = r.exitCode == base.exitCode && bad.dir().Read("GX.LOG") == baseLog;
    const bool named = r.exitCode != 0 && NamesTheFile(row.file, output);
    const Expect expect = Expected(row, program);
    EXPECT_TRUE(expect == Expect::Refuse ? named : expect == Expect::Work ? works : works || named)
        << (expect == Expect::Refuse ? "not refused" : expect == Expect::Work ? "not taken" : "neither")
        << ": exit " << r.exitCode << " (with the good file " << base.exitCode << ")\n"
        << output;

    // The configurator's work is to rewrite GX.INI; the battle runner copies
    // its scenario to CURRENT.GXB, which its launch copies to NET.GXB; the
    // generator writes the scenario that the game takes over.
    std::map<std::string, std::string> after = bad.Kept(), expected = before;
    const char* rewritten = program.name == "gxrunner"  ? "CURRENT.GXB"
                            : program.name == "GRXSCN" ? "TEMPGXB.GXB"
                            : program.name == "GRXRND" ? "tempgxb.gxb"
                            : program.name == "shipyard" ? "fleet.gxb"
                            : program.name == "GXSTART" && row.file == "GX.INI" && r.exitCode == 0 ? "GX.INI"
                                                                                                    : nullptr;
    if (rewritten) {
      after.erase(rewritten);
      expected.erase(rewritten);
    }
    if (program.name == "gxrunner") {
      after.erase("NET.GXB");
      expected.erase("NET.GXB");
    }
    EXPECT_EQ(after, expected) << "GX.INI or a scenario changed";
  }
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
  std::string n;
  for (char c : info.param.file) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const char* d[] = {"empty", "random", "half"};
  return n + "_" + d[static_cast<int>(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(Settings, DamagedFile, testing::ValuesIn(Rows(kOthers, {Damage::Empty, Damage::Random, Damage::Half})),
                         RowName);
INSTANTIATE_TEST_SUITE_P(ImageSets, DamagedFile,
                         testing::ValuesIn(Rows(ImageSets(), {Damage::Empty, Damage::Random, Damage::Half})), RowName);
INSTANTIATE_TEST_SUITE_P(Generator, DamagedFile,
                         testing::ValuesIn(Rows(GeneratorFiles(), {Damage::Empty, Damage::Random, Damage::Half})),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Tools, DamagedFile, testing::ValuesIn(Rows(ToolFiles(), {Damage::Empty, Damage::Random, Damage::Half})),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Pictures, DamagedFile, testing::ValuesIn(Rows(kPictures, {Damage::Empty, Damage::Random, Damage::Half})),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Sounds, DamagedFile,
                         testing::ValuesIn([] {
                           std::vector<Row> rows = Rows(Sounds(), {Damage::Empty, Damage::Random, Damage::Half});
                           for (Damage d : {Damage::Empty, Damage::Random, Damage::Half}) rows.push_back({"GROWL2.VOC", d});
                           return rows;
                         }()),
                         RowName);

// What the programs write into their folder as they run (logs, the current
// and generated scenarios, the reports): not part of the data set.
bool WrittenByThePrograms(const std::string& name) {
  static const char* const kWritten[] = {"GX.LOG",      "NET.LOG",     "VS.LOG", "CURRENT.GXB", "RANDOM.GXB",
                                         "NET.GXB",     "TEMPGXB.GXB", "logscn.fil", "log"};
  for (const char* w : kWritten)
    if (platform::EqualNoCase(w, name)) return true;
  return Is(name, ".REP");
}

// Every data file of the run folder has its rows, so a file the data set
// gains is not left out.
TEST(DamagedFiles, TheTableCoversTheRunFolder) {
  std::vector<std::string> covered = ImageSets();
  for (const auto& v : {Sounds(), kPictures, kOthers, GeneratorFiles(), ToolFiles()}) covered.insert(covered.end(), v.begin(), v.end());
  covered.push_back("GROWL2.VOC");
  for (const auto& e : fs::directory_iterator(GX_RUN_DIR)) {
    if (!e.is_regular_file()) continue;
    if ((fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
    const std::string name = e.path().filename().string();
    if (WrittenByThePrograms(name)) continue;
    bool found = std::any_of(covered.begin(), covered.end(),
                             [&](const std::string& c) { return platform::EqualNoCase(c, name); });
    EXPECT_TRUE(found) << name << " has no rows in the damaged-files table";
  }
}

}  // namespace
