// Scenario files (.GXB): the reader, the writer and the working copy
// CURRENT.GXB.
//
// A scenario is a text of blank-separated tokens: "*ves" ... "-end" blocks
// build vessels, "*mis" ... "-end" blocks build missions; everything else
// between blocks is skipped. The game always reads CURRENT.GXB; loading any
// other file first copies it there.
//
// A scenario can come from another machine (NET.GXB of a network battle), so
// the reader trusts nothing in it: blocks beyond the 1000 vessel and 25
// mission slots, units, groups and targets beyond their lists, and sides
// outside 1..2 are dropped or neutralised instead of overrunning a table.
#pragma once

#include <string>
#include <string_view>

#include "game/gxtypes.h"

namespace gx {

// Loads a scenario: an empty name means "DEFAULT.GXB", a name without an
// extension gets ".GXB". The file is copied to CURRENT.GXB (keeping its
// date) unless it is CURRENT.GXB itself, then read; GXBfile and
// GXBprettyname take the name. When the file cannot be copied the old
// working copy is read again, the names stay and the DOS error code is
// returned (0 on success).
int GXBload(std::string_view name);

// Clears every record and reads CURRENT.GXB (a missing file is an empty
// scenario); vessel 1 becomes the player's, designations are renumbered and
// payload groups numbered.
void GXBreload();

// Writes the scenario vessels and missions: an empty name means
// "CURRENT.GXB", a name without an extension gets ".GXB". The file is
// written through a temporary file and renamed over the old one, so a failed
// write leaves the old file as it was. Returns the DOS error code (0 on
// success); a failure is logged and the names are left as they were.
int GXBsave(std::string_view name);

// Renumbers the designations and builds every vessel's ShortID ("RA-1").
void MakeDesignations();

// The scenario keyword of a vessel type ("hornet"), empty for an unknown
// code; and the type code of a keyword (case-sensitive), 0 when unknown.
std::string VesselTypeKeyword(Integer vtype);
Integer VesselTypeFromKeyword(std::string_view keyword);

// A token read as a number: optional "+" or "-", then decimal digits or "$"
// and hexadecimal digits, as a signed 32-bit value; anything else (also a
// value outside 32 bits) reads as 0.
Longint GXBnumber(std::string_view token);

// The lines GXBsave writes for the scenario as it stands, each ending with
// CR LF; the header names the file.
std::string GXBtext(std::string_view fileName);

}  // namespace gx
