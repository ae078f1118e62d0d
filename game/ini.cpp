// The settings store: the table, its lookups and its file reader and
// writer, and the number readers of settings values. A library of its own:
// the game and the start-up configurator both link it.
#include "game/ini.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/dosfile.h"

namespace gx {

// Keeps settings as key and value pairs in one heap table and moves them between that table and
// text files of key=value lines. Loading passes each accepted line to SetIniString, lookups scan
// the table ignoring case, and writing copies a template with the stored values put in. The first
// store creates the table if IniInitialization has not. The number readers at the end work on
// their text alone.
IniStringsType* IniStrings = nullptr;
namespace {
int g_capacity = maxstrings;

bool KeyMatches(std::string_view a, std::string_view b) { return platform::EqualNoCase(a, b); }

// A line takes part when it holds "=" and does not begin with "#" or ";".
bool TakesPart(const std::string& line) {
  if (line.empty() || line[0] == '#' || line[0] == ';') return false;
  return line.find('=') != std::string::npos;
}
}  // namespace

// A repeated call keeps the allocation but empties the table, so it must come before the settings
// are loaded.
void IniInitialization(int capacity) {
  if (capacity < 1) capacity = 1;
  if (capacity > maxstrings) capacity = maxstrings;
  g_capacity = capacity;
  if (!IniStrings) IniStrings = new IniStringsType{};
  *IniStrings = IniStringsType{};
}

// The capacity is kept, so a later SetIniString builds a new table with the same limit.
void IniRelease() {
  delete IniStrings;
  IniStrings = nullptr;
}

int IniCapacity() { return g_capacity; }

std::string uppercase(std::string_view text) { return platform::UpperAscii(text); }

void SetIniString(std::string_view key, std::string_view value) {
  if (!IniStrings) IniInitialization(g_capacity);
  auto& t = *IniStrings;
  for (int i = 1; i <= t.Index; ++i) {
    // A known key is overwritten in place, even in a full table, so the last value stored wins.
    if (KeyMatches(t.variable[i].view(), key)) {
      t.value[i] = value;
      return;
    }
  }
  if (t.Index >= g_capacity) return;  // table full: the new key is not kept
  ++t.Index;
  t.variable[t.Index] = key;
  t.value[t.Index] = value;
}

// An absent key and a key stored with an empty value both give empty text.
std::string GetIniString(std::string_view key) {
  if (!IniStrings) return {};
  auto& t = *IniStrings;
  for (int i = 1; i <= t.Index; ++i)
    if (KeyMatches(t.variable[i].view(), key)) return t.value[i].str();
  return {};
}

std::string GetUpperIniString(std::string_view key) { return uppercase(GetIniString(key)); }

int ReadIniLines(std::string_view fileName, const std::function<void(std::string_view, std::string_view)>& take) {
  platform::TextReader in(255);
  int err = in.Open(fileName);
  if (err) return err;
  std::string line;
  while (in.ReadLine(line)) {
    if (!TakesPart(line)) continue;
    // The first "=" splits the line: "A=B=C" gives the key "A" and the value "B=C", neither
    // trimmed. Both views point into line, which the next read overwrites, so take must copy what
    // it keeps.
    std::size_t eq = line.find('=');
    take(std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1));
  }
  return 0;
}

int LoadIniFile(std::string_view fileName) { return ReadIniLines(fileName, SetIniString); }

int WriteIniFile(std::string_view outputName, std::string_view templateName) {
  platform::TextReader in(255);
  int err = in.Open(templateName);
  if (err) return err;
  std::string out;
  std::string line;
  while (in.ReadLine(line)) {
    if (TakesPart(line)) {
      std::size_t eq = line.find('=');
      std::string key = line.substr(0, eq);
      std::string rest = line.substr(eq + 1);
      std::string v = GetIniString(key);
      // The template's own value stands when the table holds none or an empty one. Stored keys
      // that the template lacks are not written.
      if (!v.empty()) rest = v;
      out += key + "=" + rest;
    } else {
      out += line;
    }
    out += "\r\n";
  }
  in.Close();
  return platform::WriteBinaryFileAtomic(outputName, out.data(), out.size());
}

// In the order in which Loadgxini reads them.
const std::array<const char*, SettingsKeyCount> SettingsKeys = {
    "CDaudio",  "Control",      "MasterVolume", "SFXvolume", "VoiceVolume",       "CDvolume",
    "Gamma",    "SubFrames",    "VESAgranularity", "Sound",  "BitmappedCapShips", "SoundDriver",
    "Voices",   "IRQ",          "DMA",          "Port",      "Modemport",         "ModemSpeed",
    "CallSign", "FrameAdvance", "NetLog",       "Difficulty",
};

// When the template cannot be opened, all the settings keys come back as missing, so err must be
// checked before the list.
std::vector<std::string> MissingTemplateKeys(std::string_view templateName, int& err) {
  std::array<bool, SettingsKeyCount> found{};
  platform::TextReader in(255);
  err = in.Open(templateName);
  std::string line;
  while (err == 0 && in.ReadLine(line)) {
    if (!TakesPart(line)) continue;
    std::string_view key = std::string_view(line).substr(0, line.find('='));
    for (int k = 0; k < SettingsKeyCount; ++k)
      if (KeyMatches(key, SettingsKeys[k])) found[k] = true;
  }
  std::vector<std::string> missing;
  for (int k = 0; k < SettingsKeyCount; ++k)
    if (!found[k]) missing.emplace_back(SettingsKeys[k]);
  return missing;
}

int WriteSettingsFile() {
  int err = 0;
  const bool complete = MissingTemplateKeys("GXPROTO.DAT", err).empty();
  if (err != 0) return err;
  // WriteIniFile follows the template's lines, so a key missing there would be lost from the
  // output; -1 reports that and nothing is written.
  if (!complete) return -1;
  return WriteIniFile("GX.INI", "GXPROTO.DAT");
}

void HexToInt(std::string_view text, Integer& value, Boolean& error) {
  value = 0;
  error = false;
  unsigned weight = 1;
  unsigned acc = 0;
  // Digits are taken from the right with weights 1, 16, 256: "220" gives 0 + 32 + 512 = 544. Empty
  // text gives 0 without an error.
  for (std::size_t k = text.size(); k-- > 0;) {
    char c = text[k];
    unsigned digit;
    if (c == '0' || c == ' ') digit = 0;
    else if (c >= '1' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else {
      error = true;
      value = 0;
      return;
    }
    acc += digit * weight;  // the port is a 16-bit value: the sum wraps
    weight *= 16;
  }
  value = ToInteger(acc & 0xFFFF);
}

Longint ReadNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  }
  if (i >= s.size()) return 0;
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (hex && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else if (hex && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else return 0;
    v = v * (hex ? 16 : 10) + d;
    // Checking after each digit keeps v below 2^32 before the next multiplication, so the 64-bit
    // sum cannot overflow.
    if (v > 0xFFFFFFFFull) return 0;  // does not fit the 32-bit reader
  }
  std::uint32_t r = static_cast<std::uint32_t>(v);
  // Negating the unsigned value avoids signed overflow; "-$10" reads 16 and gives -16.
  if (neg) r = 0u - r;
  return static_cast<Longint>(r);
}

// The whole text is checked before strtold sees it, since strtold alone would accept "inf" or a
// number followed by other characters. Refused text gives 0.
Real ReadReal(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  // Digits before and after the point count together, so ".5" and "5." pass and "." gives 0.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t ed = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ed;
    if (ed == 0) return 0;
  }
  if (i != s.size()) return 0;
  std::string text(s.substr(start));
  Real r = std::strtold(text.c_str(), nullptr);
  // Too large an exponent, as in "1e5000", comes back infinite.
  if (!std::isfinite(r)) return 0;
  return r;
}

}  // namespace gx
