// The text files of the data set: the ship names, the settings template
// from which GX.INI is written, and the default scenario.
#include <string>
#include <vector>

#include "datagen/datagen.h"

namespace datagen {

namespace {

// Names of capital ships by topic. With the longest class prefix of a topic
// ("CVE " for carriers, three letters and a blank for the others) every
// name stays within the 16 characters of a vessel name.
struct Topic {
  // Written in square brackets as the heading of the topic's section, for example "[Frigates]".
  const char* name;
  // A prefix takes four characters, so a name may have at most 12 of its own: "Morning Star" comes
  // to 12 + 4 = 16 and just fits. Blanks are allowed here because every name gets a line to
  // itself.
  std::vector<const char*> names;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. Its entries point to string literals, which nobody has to free. Topics and names
// reach the file in the order they have here.
const std::vector<Topic>& Topics() {
  static const std::vector<Topic> topics = {
      {"Frigates",
       {"Swift", "Kestrel", "Halcyon", "Vigilant", "Tern", "Petrel", "Lancet", "Sparrowhawk", "Corsair",
        "Dauntless", "Wayfarer", "Meridian", "Skylark", "Harrier", "Zephyr", "Osprey", "Wren", "Curlew",
        "Sentinel", "Rapier", "Fleetwing", "Nightjar", "Plover", "Brightwater", "Stormbird", "Vesper",
        "Outrider", "Starling", "Gannet", "Quicksilver", "Morning Star", "Red Kite"}},
      {"Destroyers",
       {"Relentless", "Havoc", "Tempest", "Ironside", "Fury", "Maelstrom", "Warhound", "Gauntlet", "Vanquisher",
        "Thunderer", "Onslaught", "Scimitar", "Hotspur", "Defiant", "Blackthorn", "Wolverine", "Ravager",
        "Cyclone", "Firedrake", "Marauder", "Broadsword", "Stalwart", "Tenacious", "Quickfire", "Brimstone",
        "Reaver", "Ardent", "Impetuous", "Sea of Fire", "Grim Tidings"}},
      {"Cruisers",
       {"Ascendant", "Bastion", "Citadel", "Dominion", "Eminence", "Fortitude", "Hyperion", "Invincible",
        "Juggernaut", "Keystone", "Leviathan", "Monarch", "Nemesis", "Obsidian", "Paladin", "Redoubt",
        "Sovereign", "Unyielding", "Valorous", "Wrathful", "Zenith", "Archon", "Colossus", "Prometheus",
        "Resolute", "Star Herald", "Iron Crown", "Sunspear", "Grand Orion", "Titan Reach"}},
      {"Dreadnaughts",
       {"Armageddon", "Behemoth", "Cataclysm", "Doomsayer", "Eventide", "Goliath", "Hammerfall", "Imperator",
        "Ragnarok", "Thunderhead", "Worldbreaker", "Apocalypse", "Annihilator", "Oblivion", "Tyrant",
        "Stormlord", "Dark Star", "Black Sun", "Inexorable", "Devourer", "Iron Fist", "Judgement", "Nightfall",
        "Overlord"}},
      {"Carriers",
       {"Aurora", "Beacon", "Endeavour", "Frontier", "Horizon", "Independence", "Liberty", "Majestic", "Nebula",
        "Odyssey", "Pegasus", "Providence", "Renown", "Starhaven", "Triumph", "Unity", "Valiant", "Victory",
        "Wanderer", "Gryphon", "Skyhold", "Cloudbank", "Far Reach", "Haven", "Lodestar", "Northstar",
        "Sanctuary", "Vanguard", "Ark Royal"}},
  };
  return topics;
}

// Flattens the topics into lines: the heading, one name per line, then an empty line. No counts
// are written, so a name is added or removed in the table alone.
std::string Names() {
  std::vector<std::string> lines;
  for (const Topic& t : Topics()) {
    lines.push_back(std::string("[") + t.name + "]");
    for (const char* n : t.names) lines.push_back(n);
    // This follows the last topic too, so every section ends in the same way.
    lines.push_back("");
  }
  return DosLines(lines);
}

// Nothing is computed or checked here. The ranges stand only in the template's comment lines, so
// whoever changes a default or a range has to keep the two in step by hand.
std::string Proto() {
  return DosLines({
      "# GX.INI - settings of the game.",
      "# Written from the template GXPROTO.DAT by the start-up configurator",
      "# GXSTART, the configuration menu and the flight bay; lines keep the",
      "# template's order and comments. Each setting is one line",
      "# Key=Value, without blanks around the \"=\". Lines that begin with",
      "# \"#\" or \";\" are comments.",
      "",
      "# --- Controls -------------------------------------------------------",
      "# Control: Keyboard or Joystick.",
      "Control=Keyboard",
      "",
      "# --- Display --------------------------------------------------------",
      "# Resolution: shown by the configuration menu, not changed by it.",
      "Resolution=640x480",
      "# Gamma: 0.3 (brightest) to 1.5 (darkest); 1.0 is normal.",
      "Gamma=1.0",
      "# SubFrames: pictures drawn per battle frame, 0 automatic or 1..5",
      "# (12.8 frames per second each).",
      "SubFrames=0",
      "# VESAgranularity: window granularity of the 640x480 256-colour mode",
      "# in KB (1..64). GXSTART writes the value the video BIOS reports;",
      "# 64 suits a linear frame buffer. The game will not start without a",
      "# valid value.",
      "VESAgranularity=64",
      "# BitmappedCapShips: ON draws cruisers as pictures, OFF as outlines.",
      "BitmappedCapShips=ON",
      "",
      "# --- Sound ----------------------------------------------------------",
      "# Sound: ON or OFF.",
      "Sound=ON",
      "# CDaudio: ON plays the CD tracks listed in GX.CDI.",
      "CDaudio=OFF",
      "# Voices: sounds that can play at once (1..256).",
      "Voices=16",
      "# Volumes: 0..15.",
      "MasterVolume=15",
      "SFXvolume=15",
      "VoiceVolume=12",
      "CDvolume=10",
      "",
      "# --- Sound hardware -------------------------------------------------",
      "# SoundDriver: SB (Sound Blaster) or SBalt (old style DMA).",
      "SoundDriver=SB",
      "# Port (hexadecimal, no suffix), IRQ and DMA of the card; GXSTART takes",
      "# them from the BLASTER variable.",
      "Port=220",
      "IRQ=5",
      "DMA=1",
      "",
      "# --- Network --------------------------------------------------------",
      "# CallSign: your name in network games (up to 16 characters).",
      "CallSign=Pilot",
      "# FrameAdvance: frames of lag tolerance, 1 (crisp) to 6.",
      "FrameAdvance=1",
      "# NetLog: above 0 writes the network log NET.LOG.",
      "NetLog=0",
      "# Modemport: COM port of the modem, 1..4; ModemSpeed in baud.",
      "Modemport=1",
      "ModemSpeed=9600",
      "",
      "# --- Game -----------------------------------------------------------",
      "# Difficulty: -5 (training drones) to 5 (terror).",
      "Difficulty=0",
  });
}

// The first battle: the player leads a flight of Graxors with a wing of
// Archers out of their light carrier, screened by a frigate. An enemy
// group with a carrier, a cruiser, a destroyer and frigates holds the zone
// with fighter patrols; a dreadnaught jumps in later. Each side's mission
// is to destroy the other's capital ships.
std::string Scenario() {
  // The rows below fill these members by position. Two of the ints swapped here or in a row would
  // still compile, but their values would end up behind the wrong options.
  struct V {
    const char* type;
    const char* name;  // with "_" for blanks; empty for none
    // The eta counts battle frames, which run at 12.8 per second according to the settings
    // template: 900 / 12.8 is about 70 s. Vessels with 0 are present from the start.
    int colour, subgroup, number, ai, x, y, dir, side, eta;
  };
  // A row's place, counted from 1, is the vessel number used by the mission lines. A row inserted
  // in the middle shifts all later vessels, and the +units lists must then be renumbered. Within
  // one side, colour and subgroup the numbers run 1, 2, 3 in row order, which is also how
  // RefreshDesignations counts them.
  const std::vector<V> vs = {
      // Side 1: vessel 1 is the player.
      {"graxor", "Blue_Leader", 5, 1, 1, 4, 0, 0, 0, 1, 0},           // 1
      {"graxor", "Blue_Two", 5, 1, 2, 4, -150, -150, 0, 1, 0},        // 2
      {"graxor", "Blue_Three", 5, 1, 3, 4, -150, 150, 0, 1, 0},       // 3
      {"archer", "Lancer_One", 5, 2, 1, 4, -400, -500, 0, 1, 0},      // 4
      {"archer", "Lancer_Two", 5, 2, 2, 4, -400, 500, 0, 1, 0},       // 5
      {"lightcarrier", "", 5, 3, 1, 4, -2600, 0, 0, 1, 0},            // 6
      {"frigate", "", 5, 3, 2, 4, -2000, -700, 0, 1, 0},              // 7
      // Side 2.
      {"carrier", "", 1, 1, 1, 4, 9000, 0, 192, 2, 0},                // 8
      {"cruiser", "", 1, 1, 2, 4, 7600, -900, 192, 2, 0},             // 9
      {"destroyer", "", 1, 1, 3, 4, 7400, 1000, 192, 2, 0},           // 10
      {"frigate", "", 1, 1, 4, 3, 6500, -2000, 192, 2, 0},            // 11
      {"frigate", "", 1, 1, 5, 3, 6500, 2000, 192, 2, 0},             // 12
      {"hornet", "", 1, 2, 1, 3, 5200, -300, 192, 2, 0},              // 13
      {"hornet", "", 1, 2, 2, 3, 5300, -500, 192, 2, 0},              // 14
      {"hornet", "", 1, 2, 3, 3, 5300, -100, 192, 2, 0},              // 15
      {"phoenix", "", 1, 3, 1, 3, 5600, 600, 192, 2, 0},              // 16
      {"phoenix", "", 1, 3, 2, 3, 5700, 800, 192, 2, 0},              // 17
      {"hornet", "", 1, 4, 1, 4, 9100, 200, 192, 2, 0},               // 18: in the carrier's hangar
      {"hornet", "", 1, 4, 2, 4, 9100, -200, 192, 2, 0},              // 19
      {"typhoon", "", 1, 4, 3, 3, 8400, 700, 192, 2, 0},              // 20
      {"dreadnaught", "", 1, 5, 1, 5, 10500, 0, 192, 2, 900},         // 21: jumps in after 70 s
  };
  std::vector<std::string> lines = {
      "# DEFAULT.GXB - the first battle.",
      "# Lead Blue flight and the Lancer wing from your light carrier against",
      "# the enemy carrier group; destroy its carrier, cruiser and destroyer.",
      "# Expect a dreadnaught to jump in before long.",
  };
  // Each row becomes one line of options separated by blanks. Row 1 gives "*ves +type graxor +var
  // 0 +name Blue_Leader +des 327937 +AI 4 +pos 0 0 +dir 0 +side 1 +eta 0 -end".
  for (const V& v : vs) {
    std::string l = std::string("*ves +type ") + v.type + " +var 0";
    // An unnamed vessel gets no +name option at all, rather than one without a value.
    if (v.name[0]) l += std::string(" +name ") + v.name;
    // The designation packs three values into one number, a byte each: colour from bit 16,
    // subgroup from bit 8, number lowest. The player's 5, 1, 1 gives 327680 + 256 + 1 = 327937;
    // the dreadnaught's 1, 5, 1 gives 65536 + 1280 + 1 = 66817. Subgroup and number must stay
    // below 256, or they would carry into the field above. RefreshDesignations takes the value
    // apart the same way.
    l += " +des " + std::to_string(v.colour * 65536 + v.subgroup * 256 + v.number);
    l += " +AI " + std::to_string(v.ai) + " +pos " + std::to_string(v.x) + " " + std::to_string(v.y);
    l += " +dir " + std::to_string(v.dir) + " +side " + std::to_string(v.side) + " +eta " + std::to_string(v.eta);
    l += " -end";
    lines.push_back(l);
  }
  // Side 1 has to destroy the carrier, cruiser, destroyer and dreadnaught of side 2; the enemy
  // frigates 11 and 12 are not listed. The 0 is no vessel, as they count from 1, but closes the
  // list.
  lines.push_back("*mis +type destroy +units 8 9 10 21 0 +Mside 1 +Bside 2 +Mpts 10000 +Bpts 5000 -end");
  // The mirror image for side 2, against the light carrier 6 and its frigate 7, with half the
  // points.
  lines.push_back("*mis +type destroy +units 6 7 0 +Mside 2 +Bside 1 +Mpts 5000 +Bpts 2500 -end");
  return DosLines(lines);
}

}  // namespace

// The files are written in turn, and the first failure skips the rest: the result is false, err is
// left as the failing call set it, and files written before it are not removed. The directory is
// given without a trailing slash; "." stands for the current one.
bool WriteTexts(const std::string& dir, std::string& err) {
  return WriteText(dir + "/NAMES.DAT", Names(), err) && WriteText(dir + "/GXPROTO.DAT", Proto(), err) &&
         WriteText(dir + "/DEFAULT.GXB", Scenario(), err);
}

}  // namespace datagen
