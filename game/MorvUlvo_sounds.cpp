#include "game/MorvUlvo_sounds.h"

#include <algorithm>
#include <string>

#include "game/GXvar.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"

namespace gx {

Arr<LoadedSound, 0, MaxLoadedSounds - 1> SoundTable;
Integer SoundTableIndex = 0;

bool DecodeVOC(const std::vector<std::uint8_t>& f, std::vector<std::uint8_t>& samples) {
  samples.clear();
  if (f.size() < 22) return false;
  std::size_t pos = f[20] | (f[21] << 8);  // offset of the first data block
  if (pos > f.size()) return false;
  // The data of one file is taken as at most 64 KB.
  Longint length = static_cast<Word>(f.size() - pos);
  const std::size_t capacity = static_cast<std::size_t>(length);
  auto atEnd = [&] { return pos >= f.size(); };
  auto byte = [&]() -> int { return atEnd() ? 0 : f[pos++]; };
  auto length24 = [&]() -> std::uint32_t {
    std::uint32_t a = byte(), b = byte(), c = byte();
    return a | (b << 8) | (c << 16);
  };
  auto copy = [&](std::size_t n) {
    std::size_t take = std::min({n, f.size() - pos, capacity - std::min(capacity, samples.size())});
    samples.insert(samples.end(), f.begin() + static_cast<long>(pos), f.begin() + static_cast<long>(pos + take));
    pos += std::min(n, f.size() - pos);
  };
  int type = byte();
  std::uint32_t blockLength = length24();
  length -= 4;
  while (type != 0) {
    // Only the low 16 bits of a block's length count.
    std::size_t n = blockLength & 0xFFFF;
    if (type == 1 || type == 9) {
      byte();  // time constant: every sound plays at the output rate
      byte();  // pack byte
      length -= 2;
      copy(n >= 2 ? n - 2 : 0);
    } else if (type == 2 || type == 10) {
      copy(n);
    } else {
      length -= static_cast<Longint>(blockLength);
      pos += std::min(n, f.size() - pos);
    }
    if (atEnd()) break;
    type = byte();
    length -= 1;
    if (atEnd()) break;
    blockLength = length24();
    length -= 3;
  }
  // The sound is as long as the header arithmetic says, but never longer
  // than the samples actually read.
  std::size_t keep = static_cast<std::size_t>(std::clamp<Longint>(length, 0, static_cast<Longint>(samples.size())));
  samples.resize(keep);
  // Silence both ends against clicks.
  for (std::size_t i = 0; i < 17 && i < samples.size(); ++i) {
    samples[i] = 0x80;
    samples[samples.size() - 1 - i] = 0x80;
  }
  return true;
}

void LoadVOCFile(std::string_view name) {
  std::string n(name);
  auto file = platform::ReadBinaryFile(n);
  if (!file) {
    ErrText = "Sound file " + n + " not found!";
    platform::Halt(ErrSound);
  }
  std::vector<std::uint8_t> samples;
  if (!DecodeVOC(*file, samples)) {
    ErrText = "Sound file " + n + " is damaged!";
    platform::Halt(ErrSound);
  }
  if (SoundTableIndex + 1 >= MaxLoadedSounds) return;  // the table is full
  SoundTableIndex = static_cast<Integer>(SoundTableIndex + 1);
  LoadedSound& s = SoundTable[SoundTableIndex];
  s.Length = static_cast<Longint>(samples.size());
  s.Data = std::move(samples);
  s.Loaded = true;
}

}  // namespace gx
