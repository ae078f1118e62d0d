// A scratch folder for a test, removed when the test ends. Tests that run
// the programs copy the files they need from the run folder into it, so no
// test changes the run folder or another test's files.
#pragma once

#include <string>
#include <vector>

namespace gxtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Copies files of the run folder (programs and data) into this folder;
  // an empty list copies all of them.
  void CopyFromRun(const std::vector<std::string>& names = {}) const;

 private:
  std::string path_;
};

// Runs fn with the current directory set to dir, then goes back.
class ChangeDir {
 public:
  explicit ChangeDir(const std::string& dir);
  ~ChangeDir();

 private:
  std::string old_;
};

std::string ReadFileText(const std::string& path);

}  // namespace gxtest
