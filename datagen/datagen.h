// The generator of the game's data set: palette, image sets, pictures,
// sounds and voices, vessel names, the settings template and the default
// scenario. Every file is made from code alone; two runs give the same bytes.
#pragma once

#include <string>
#include <vector>

#include "datagen/codec.h"

namespace datagen {

enum class SetKind { Vessel, Device, Blast };

struct ImageSetInfo {
  int number;        // image number the game loads the set under
  const char* file;  // file name as the game opens it
  SetKind kind;
  int blocks;        // block count the drawing rules need
};

// The 38 image sets in the order the game loads them.
const std::vector<ImageSetInfo>& ImageSets();
// The pictures of a set's blocks in file order, as the generator means
// them to be drawn (colour 0 transparent).
std::vector<Image8> ImageSetPictures(const ImageSetInfo& set);

// Block counts by kind: 4 zoom steps x 24 headings for vessels, three
// animation phases of those for devices; blasts step through their frames
// for each zoom step.
constexpr int kVesselBlocks = 96;
constexpr int kDeviceBlocks = 288;
int BlastFrames(int imageNumber);  // 3 for Blast1, 5 for the others

// The sound files: GROWL2.VOC (instrument 0) and sounds 1..74 in order.
constexpr const char* kGrowlFile = "GROWL2.VOC";
const std::vector<std::string>& SoundFiles();  // index 0 = sound 1

struct Options {
  std::string outDir;      // the run folder
  std::string contactDir;  // where the contact sheets go; empty: none
  std::string espeak = "espeak-ng";
  bool verbose = false;
};

// Writes the whole data set. False with a message when anything fails.
bool Generate(const Options& opt, std::string& err);

// Parts of the generator, each writing its files into dir.
bool WritePalette(const std::string& dir, std::string& err);
bool WriteImageSets(const Options& opt, std::string& err);
bool WritePictures(const Options& opt, std::string& err);
bool WriteSounds(const Options& opt, std::string& err);
bool WriteTexts(const std::string& dir, std::string& err);

// File helpers.
bool WriteFile(const std::string& path, const Bytes& data, std::string& err);
bool WriteText(const std::string& path, const std::string& text, std::string& err);
// Joins lines with CR LF line ends.
std::string DosLines(const std::vector<std::string>& lines);

// PNG output for the contact sheets: rgb holds w*h*3 bytes.
bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb, std::string& err);

}  // namespace datagen
