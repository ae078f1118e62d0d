// Feeds every file of the corpus folders named on the command line to the
// fuzz target once, so the normal test run replays the corpus.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

static int RunFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    struct stat st;
    if (::stat(argv[i], &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      count += RunFile(argv[i]);
      continue;
    }
    DIR* d = ::opendir(argv[i]);
    if (!d) continue;
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      count += RunFile(std::string(argv[i]) + "/" + n);
    }
    ::closedir(d);
  }
  // An empty input as well: the parsers must take it.
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::fprintf(stderr, "replayed %d inputs\n", count);
  return 0;
}
