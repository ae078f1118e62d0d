// The instruments of the sound unit: sounds read from Creative Voice Files.
#include <algorithm>
#include <cstring>
#include <string>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"

namespace gx {

Arr<InstrumentRec, 0, MaxInstruments - 1> InstrumentTable;
Integer InstrumentIndex = 0;

namespace {
constexpr char kVocSignature[] = "Creative Voice File\x1A";
constexpr std::size_t kVocSignatureLength = 20;
}  // namespace

// A voice file: the signature, at offset 20 the 16-bit offset of the first
// data block, then blocks of a type byte and a 24-bit length (little-endian)
// ahead of their bytes, up to a block of type 0. Sizes are counted in 32
// bits and every read stays inside the file: a block that claims more than
// the file holds gives what is there, and the sound is as long as what was
// read.
bool DecodeVOC(const std::vector<std::uint8_t>& f, std::vector<std::uint8_t>& samples) {
  samples.clear();
  if (f.size() < kVocSignatureLength + 2 || std::memcmp(f.data(), kVocSignature, kVocSignatureLength) != 0)
    return false;
  std::size_t pos = f[20] | (f[21] << 8);
  auto atEnd = [&] { return pos >= f.size(); };
  auto byte = [&]() -> std::uint32_t { return atEnd() ? 0 : f[pos++]; };
  auto length24 = [&] {
    std::uint32_t a = byte(), b = byte(), c = byte();
    return a | (b << 8) | (c << 16);
  };
  auto take = [&](std::uint32_t n) {
    const std::size_t have = atEnd() ? 0 : std::min<std::size_t>(n, f.size() - pos);
    samples.insert(samples.end(), f.begin() + static_cast<long>(pos), f.begin() + static_cast<long>(pos + have));
    pos += have;
  };
  std::uint32_t type = byte();
  std::uint32_t blockLength = length24();
  while (type != 0 && !atEnd()) {
    if (type == 1 || type == 9) {
      byte();  // time constant: every sound plays at the output rate
      byte();  // pack byte
      take(blockLength >= 2 ? blockLength - 2 : 0);
    } else if (type == 2 || type == 10) {
      take(blockLength);
    } else {
      pos += std::min<std::size_t>(blockLength, f.size() - pos);
    }
    if (atEnd()) break;
    type = byte();
    if (atEnd()) break;
    blockLength = length24();
  }
  // Both ends silenced against clicks, inside the sound's own samples.
  const std::size_t n = std::min<std::size_t>(DeclickSamples, samples.size());
  std::fill(samples.begin(), samples.begin() + static_cast<long>(n), 0x80);
  std::fill(samples.end() - static_cast<long>(n), samples.end(), 0x80);
  return true;
}

void LoadVOC(std::string_view name) {
  std::string n(name);
  auto file = platform::ReadBinaryFile(n);
  std::vector<std::uint8_t> samples;
  // A file that is not a voice file is as good as missing.
  if (!file || !DecodeVOC(*file, samples)) {
    ErrText = "Sound file " + n + " not found!";
    platform::Halt(ErrSound);
  }
  if (InstrumentIndex + 1 >= MaxInstruments) return;  // the table is full
  InstrumentIndex = static_cast<Integer>(InstrumentIndex + 1);
  InstrumentRec& s = InstrumentTable[InstrumentIndex];
  s.Length = static_cast<Longint>(samples.size());
  s.Data = std::move(samples);
  s.Loaded = true;
}

}  // namespace gx
