// The settings store: an in-memory table of key=value entries that reads
// settings files, answers lookups, takes new values and writes a settings
// file back through a template, so the written file always has the
// template's layout, comments and order. Loadgxini turns the table into the
// settings record gxini.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gxtypes.h"

namespace gx {

constexpr int maxstrings = 200;  // capacity of the game's table
constexpr int IniKeyLength = 32;
constexpr int IniValueLength = 80;

struct IniStringsType {
  Integer Index = 0;  // entries in use
  Arr<PStr<IniKeyLength>, 1, maxstrings> variable;
  Arr<PStr<IniValueLength>, 1, maxstrings> value;
};

extern IniStringsType* IniStrings;

// Module initialisation: allocates the empty table. The capacity may be
// lowered (the start-up configurator keeps 100 entries).
void IniInitialization(int capacity = maxstrings);
void IniRelease();
int IniCapacity();

std::string uppercase(std::string_view text);

// Sets the value of the entry whose key matches regardless of case, or
// appends a new entry. A full table takes no new keys (the file's extra keys
// are ignored rather than written past the table).
void SetIniString(std::string_view key, std::string_view value);
std::string GetIniString(std::string_view key);
std::string GetUpperIniString(std::string_view key);

// Hands the key and the value of every taking-part line of a settings file
// to take. Returns 0, or the DOS error code when the file cannot be opened.
int ReadIniLines(std::string_view fileName, const std::function<void(std::string_view, std::string_view)>& take);
// Reads every taking-part line of a settings file into the table. Returns 0,
// or the DOS error code when the file cannot be opened (table unchanged).
int LoadIniFile(std::string_view fileName);

// Writes the output file from the template: taking-part lines get the
// table's value when it has a non-empty one; every other line is copied.
// Returns 0, or a DOS error code (a missing template leaves the output as
// it was). The output is written through a temporary file.
int WriteIniFile(std::string_view outputName, std::string_view templateName);

// The keys a settings file must keep: every key Loadgxini reads, which
// takes in every key the configuration menu and the start-up configurator
// set. A template without a line for one of them drops it from GX.INI.
constexpr int SettingsKeyCount = 22;
extern const std::array<const char*, SettingsKeyCount> SettingsKeys;

// The keys of SettingsKeys for which a template holds no taking-part line,
// in the order of SettingsKeys. err is 0, or the DOS error code when the
// template cannot be opened (every key is then missing).
std::vector<std::string> MissingTemplateKeys(std::string_view templateName, int& err);

// The game's rewrite of GX.INI from GXPROTO.DAT: a template that cannot be
// read or lacks a line for one of SettingsKeys would drop the player's
// settings (the window granularity among them, without which the game does
// not start again), so GX.INI is then left as it was, as for a missing
// template. Returns 0 when GX.INI was written, else the DOS error code, or
// -1 for a template that lacks keys.
int WriteSettingsFile();

// Fills the settings record from GX.INI; halts with code 1 when the VESA
// window granularity is missing or outside 1..64. It belongs to the game
// (ini_gxini.cpp), not to the store's library that GXSTART links.
void Loadgxini();

// The hexadecimal reading of the sound port: digits from last to first, a
// blank counts as 0, anything else sets error and gives 0.
void HexToInt(std::string_view text, Integer& value, Boolean& error);

// Reads a whole number: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits; anything else gives 0. The result
// keeps the low 32 bits.
Longint ReadNumber(std::string_view text);
// Reads a real number in decimal notation ("0.8", "-1.5e2"); 0 when the text
// is not one.
Real ReadReal(std::string_view text);

}  // namespace gx
