// Shared by the fuzz targets of the tool library and the tools: a scratch
// folder for the files they write (the file "log" of fatal reports among
// them), no keys to wait for, and the fuzz input as an open file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/exitchain.h"
#include "tests/support/scratch_folder.h"

namespace toolfuzz {

inline void EnterScratchFolder() { gxtest::EnterScratchFolder("gxfuzz-tools"); }

// The input as a file opened for reading (an empty one for no input).
class InputFile {
 public:
  InputFile(const std::uint8_t* data, std::size_t size) : text_(reinterpret_cast<const char*>(data), size) {
    f_ = size ? fmemopen(text_.data(), text_.size(), "rb") : std::fopen("/dev/null", "rb");
    if (!f_) std::abort();
  }
  ~InputFile() { std::fclose(f_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::FILE* get() const { return f_; }

 private:
  std::string text_;
  std::FILE* f_;
};

// Runs fn; a fatal report may end it, with exit code 1 only.
template <class Fn>
void MayEndFatally(Fn fn) {
  try {
    fn();
  } catch (const platform::HaltRequest& h) {
    if (h.code != 1) std::abort();
  }
}

}  // namespace toolfuzz
