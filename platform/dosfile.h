// DOS file semantics on Linux. The programs name their files in any case
// ("graxpal.pcx", "GRAXOR1.IMG", "tempgxb.gxb"); DOS found them whatever the
// case on disk, and so does every open here. Text files are DOS text:
// written with CR LF, read with CR stripped, a limited line length (the rest
// of a longer line is dropped) and a Ctrl-Z that ends the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS error codes that the programs report (the IOResult values).
enum DosError : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosDiskFull = 101,     // write failure ("disk write error")
  kDosNotOpen = 103,
  kDosReadError = 100,
};

// Case-insensitive comparison of ASCII text (file names, keys).
bool EqualNoCase(std::string_view a, std::string_view b);
std::string UpperAscii(std::string_view s);

// Maps a DOS-style name to the path of an existing file: a backslash is a
// directory separator, and each part of the path is matched regardless of
// case. When no existing file matches, the name is returned with its
// separators converted, so that a new file is created under that name.
std::string ResolvePath(std::string_view dosName);
bool FileExists(std::string_view dosName);
// Lets the names on a drive ("D:\GX.CDI") stand for the files of a folder
// (the CD-ROM drives); an empty folder takes the mapping away.
void MapDrive(char letter, std::string folder);

// Reads a whole file in binary; nullopt (and *err set) when it cannot.
std::optional<std::vector<std::uint8_t>> ReadBinaryFile(std::string_view dosName, int* err = nullptr);
// Writes a whole file in binary; returns a DOS error code (0 on success).
int WriteBinaryFile(std::string_view dosName, const void* data, std::size_t size);
// Writes through a temporary file in the same directory and renames it over
// the target, so a failed write leaves the old file as it was.
int WriteBinaryFileAtomic(std::string_view dosName, const void* data, std::size_t size);

int DeleteFile(std::string_view dosName);
int RenameFile(std::string_view fromDos, std::string_view toDos);
// Copies a file byte for byte and gives the copy the source file's date.
int CopyFileKeepDate(std::string_view fromDos, std::string_view toDos);
// True when two names refer to the same existing file (any case, any path).
bool SameFile(std::string_view a, std::string_view b);

// A DOS text file opened for reading.
class TextReader {
 public:
  explicit TextReader(std::size_t maxLine = 255) : maxLine_(maxLine) {}
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens the file; returns a DOS error code (0 when open).
  int Open(std::string_view dosName);
  bool IsOpen() const { return f_ != nullptr; }
  // Reads the next line: CR and LF stripped, at most maxLine characters
  // kept, the rest of the line dropped. False at the end of the file, at a
  // Ctrl-Z, or when the file is not open.
  bool ReadLine(std::string& line);
  bool Eof();
  void Close();

 private:
  int Get();
  std::FILE* f_ = nullptr;
  std::size_t maxLine_;
  bool ended_ = false;
};

// A DOS text file opened for writing: every line ends with CR LF.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates or truncates (append = false) or appends to the file.
  int Open(std::string_view dosName, bool append = false);
  bool IsOpen() const { return f_ != nullptr; }
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void Flush();
  // Closes the file; returns a DOS error code when any write failed.
  int Close();
  bool Failed() const { return failed_; }

 private:
  std::FILE* f_ = nullptr;
  bool failed_ = false;
};

// Files of a directory whose names match a DOS wildcard pattern ("*.GXB",
// "GRAX?R1.IMG"), regardless of case, sorted by name. The pattern may carry
// a directory part.
std::vector<std::string> FindFiles(std::string_view dosPattern);
// True when a name matches a DOS wildcard pattern (case-insensitive; "*.*"
// and "*" match everything; "*" stops at the extension's dot like DOS).
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
