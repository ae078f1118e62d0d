// Vessel names: the name a vessel is shown by, the random ship names read
// from NAMES.DAT at start-up and the draw from them, and the text
// replacement the scenario files use to write names without blanks.
#include <string>
#include <string_view>

#include "game/GXvar.h"
#include "game/gx_random.h"
#include "game/gxvessel.h"
#include "platform/dosfile.h"

namespace gx {

namespace {

constexpr std::size_t kMaxText = 255;
constexpr int kMaxTopic = 10;  // topics 0..10
constexpr int kMaxEntry = 100;  // entry 0 is the topic's name, 1..100 its names

const VesselRec* VesselAt(Integer v) { return Vessel.InRange(v) ? Vessel[v] : nullptr; }

}  // namespace

// NAMES.DAT: a line beginning with "[" starts a topic (its first and last
// character are dropped, so "[Frigates]" names the topic "Frigates"); every
// other non-empty line is a name of the current topic. The table holds 11
// topics of 100 names; name lines before the first topic, topics past the
// eleventh and names past the hundredth of a topic are ignored.
void LoadRandomNames() {
  if (!RandomNameBuffer) RandomNameBuffer = new RandomNameBufferType{};
  *RandomNameBuffer = RandomNameBufferType{};
  RandomNameBufferType& b = *RandomNameBuffer;

  platform::TextReader f(kMaxText);
  if (f.Open("NAMES.DAT") != 0) return;  // a missing file leaves the table empty
  int t = -1;
  int e = 0;
  bool full = false;  // a topic past the table: its names are dropped too
  std::string line;
  while (f.ReadLine(line)) {
    if (line.empty()) continue;
    if (line[0] == '[') {
      if (t >= kMaxTopic) {
        full = true;
        continue;
      }
      ++t;
      e = 0;
      line.erase(0, 1);
      if (!line.empty()) line.pop_back();
      b.Topics = static_cast<Integer>(b.Topics + 1);
    } else if (t < 0 || full || e > kMaxEntry) {
      continue;
    }
    b.count[t] = static_cast<Integer>(b.count[t] + 1);
    b.Name[t][e] = line;  // cut to 16 characters
    ++e;
  }
  f.Close();
}

std::string RandomName(std::string_view topic) {
  if (topic.empty() || !RandomNameBuffer) return "Unknown";
  const RandomNameBufferType& b = *RandomNameBuffer;
  const int topics = b.Topics > kMaxTopic + 1 ? kMaxTopic + 1 : b.Topics;
  for (int i = 0; i < topics; ++i) {
    if (b.Name[i][0].view() != topic) continue;
    const int count = b.count[i];
    const Word k = static_cast<Word>(Random(static_cast<Word>(count - 1)) + 1);
    // A topic without names (count 1) gives its empty entry 1.
    if (k > kMaxEntry) return std::string();
    return b.Name[i][k].str();
  }
  return "Unknown";
}

std::string GetVesselName(Integer v) {
  const VesselRec* ves = VesselAt(v);
  if (!ves) return std::string();
  return ves->VesselName.empty() ? ves->ClassName.str() : ves->VesselName.str();
}

std::string GetClassName(Integer v) {
  const VesselRec* ves = VesselAt(v);
  if (!ves) return std::string();
  return ves->ClassName.empty() ? ves->VesselName.str() : ves->ClassName.str();
}

// Each replacement starts the search again from the beginning. An empty
// search text changes nothing, and a replacement that contains the search
// text would be found again forever, so then every occurrence of the
// search text in the given text is replaced once, left to right.
std::string ReplaceText(std::string_view s, std::string_view find, std::string_view repl) {
  std::string r(s.substr(0, kMaxText));
  if (find.empty()) return r;
  if (repl.find(find) != std::string_view::npos) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t p = r.find(find); p != std::string::npos; p = r.find(find, at)) {
      out.append(r, at, p - at);
      out.append(repl);
      at = p + find.size();
    }
    out.append(r, at, std::string::npos);
    if (out.size() > kMaxText) out.resize(kMaxText);
    return out;
  }
  // Rewriting can in principle form new occurrences without end; the bound
  // is far above anything a text of 255 characters needs.
  for (int round = 0; round < 65536; ++round) {
    const std::size_t p = r.find(find);
    if (p == std::string::npos) break;
    r.replace(p, find.size(), repl);
    if (r.size() > kMaxText) r.resize(kMaxText);
  }
  return r;
}

}  // namespace gx
