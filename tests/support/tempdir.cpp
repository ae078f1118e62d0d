/*
 * Gives a test its own folder and, with ChangeDir, makes it the current directory for a scope.
 * Declare the ChangeDir after its TempDir: destruction runs in reverse, so the process leaves the
 * folder before it is removed.
 */
#include "tests/support/tempdir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace gxtest {

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "gxtest-XXXXXX").string();
  // mkdtemp writes the final name over the X's in tmpl, so path_ is taken afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream f(File(name), std::ios::binary);
  f << content;
}

std::string TempDir::Read(const std::string& name) const { return ReadFileText(File(name)); }

bool TempDir::Exists(const std::string& name) const { return fs::exists(File(name)); }

// Subfolders are passed over when the list is empty; a named file that is absent throws.
void TempDir::CopyFromRun(const std::vector<std::string>& names) const {
  fs::path run(GX_RUN_DIR);
  if (names.empty()) {
    for (auto& e : fs::directory_iterator(run))
      if (e.is_regular_file())
        fs::copy_file(e.path(), fs::path(path_) / e.path().filename(), fs::copy_options::overwrite_existing);
    return;
  }
  for (auto& n : names) fs::copy_file(run / n, fs::path(path_) / n, fs::copy_options::overwrite_existing);
}

ChangeDir::ChangeDir(const std::string& dir) {
  old_ = fs::current_path().string();
  fs::current_path(dir);
}

// The error code keeps a failed return from throwing out of a destructor.
ChangeDir::~ChangeDir() {
  std::error_code ec;
  fs::current_path(old_, ec);
}

// A file that cannot be opened reads as an empty string.
std::string ReadFileText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace gxtest
