// The main menu and the flight bay, where a battle is prepared: the current
// scenario with its overview and force tally, the scenario (.GXB) and
// groupings (.SCN) files of the current directory, the battle, the editor,
// the generators, the command interpreter and the difficulty. While the
// flight bay is open the player's actions are announced to every other
// player as chat action lines.
#pragma once

#include <string>
#include <vector>

#include "game/GXSETP.h"

namespace gx {

// Runs the main menu; leaving it ends the program with exit code 0.
void MainMenu();
// The four fields of the main menu: no labels (the words are part of the
// picture), a yellow frame round the highlighted one.
void BuildMainMenuFields(ScreenFieldsType& screen);

// The flight bay; returns to the main menu. GX.INI is rewritten from its
// template on leaving.
void GameMenu();

// The file list of the flight bay: every file matching "*.GXB", then every
// file matching "*.SCN", regardless of case, at most 255. A name the bay
// could not hand on whole (longer than a field's name, or holding a blank,
// a tab or another control character) is left out.
std::vector<std::string> ListScenarioFiles();
constexpr int MaxScenarioFiles = 255;
constexpr int VisibleFiles = 5;
// The twelve fields of the flight bay from the file list, the scroll
// position (the index of the first of the five names shown) and UserLevel.
void BuildFlightBayFields(ScreenFieldsType& screen, const std::vector<std::string>& files, int scroll);
// The label of the difficulty field for a level (-5..5; empty otherwise).
std::string LevelLabel(int level);
// Draws the whole flight bay: chat box, fields, the scenario's overview,
// its name and the force tally.
void DrawFlightBay(ScreenFieldsType& screen, const std::vector<std::string>& files, int scroll);
// The lines of the force tally: a heading, then per name and side the count
// in three characters, "xBlue " or "xRed  " and the name.
std::vector<std::string> ForceListLines();
void ShowForceList();

}  // namespace gx
