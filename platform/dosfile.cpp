/*
 * Lets code that uses DOS file names work on a POSIX file system. Names with backslashes, drive
 * letters and any letter case pass through ResolvePath, which looks up the real spelling on disk,
 * and errno values are turned into DOS error codes by ErrnoToDos. The whole-file functions,
 * TextReader and TextWriter resolve their names this way before opening anything, while FindFiles
 * resolves just the directory and matches the last part against a pattern. The drive table is
 * shared, so MapDrive must run before a name on that drive is resolved.
 */
#include "platform/dosfile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

int ErrnoToDos(int e) {
  switch (e) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return kDosAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDosDiskFull;
    // Codes without a case of their own still come back as an error.
    default: return kDosAccessDenied;
  }
}

// Splits a name into directory and final part, converting backslashes.
std::string Normalize(std::string_view dosName) {
  std::string s(dosName);
  std::replace(s.begin(), s.end(), '\\', '/');
  // A DOS drive letter ("C:") has no meaning here; drop it.
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s.erase(0, 2);
  // The result is still one string; ResolvePath and FindFiles do the splitting. "C:\GX\A.DAT"
  // becomes "/GX/A.DAT", and "C:A.DAT" becomes the relative "A.DAT".
  return s;
}

// Finds an entry of dir whose name equals part regardless of case; exact
// matches win.
std::optional<std::string> MatchInDir(const std::string& dir, const std::string& part) {
  std::string d = dir.empty() ? "." : dir;
  struct stat st;
  std::string exact = (dir.empty() ? "" : dir + "/") + part;
  // lstat does not follow links, so a link whose target is gone still counts as an exact match.
  if (::lstat(exact.c_str(), &st) == 0) return part;
  DIR* dp = ::opendir(d.c_str());
  if (!dp) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* de = ::readdir(dp)) {
    if (EqualNoCase(de->d_name, part)) {
      // readdir gives no fixed order. Taking the smallest name makes the choice between "Gx.dat"
      // and "gx.dat" the same on every run.
      if (!found || std::string(de->d_name) < *found) found = de->d_name;
    }
  }
  ::closedir(dp);
  return found;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Up(a[i]) != Up(b[i])) return false;
  return true;
}

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Up(c);
  return r;
}

namespace {
std::string g_drives[26];
}  // namespace

void MapDrive(char letter, std::string folder) {
  int d = Up(letter) - 'A';
  if (d >= 0 && d < 26) g_drives[d] = std::move(folder);
}

std::string ResolvePath(std::string_view dosName) {
  // A drive letter that stands for a folder ("D:\GX.CDI").
  if (dosName.size() >= 2 && dosName[1] == ':') {
    int d = Up(dosName[0]) - 'A';
    if (d >= 0 && d < 26 && !g_drives[d].empty()) {
      std::string_view rest = dosName.substr(2);
      while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.remove_prefix(1);
      return ResolvePath(g_drives[d] + "/" + std::string(rest));
    }
  }
  std::string s = Normalize(dosName);
  // An empty name stays empty, which FileExists, ReadBinaryFile and TextReader::Open take as not
  // found.
  if (s.empty()) return s;
  std::string result;
  std::size_t pos = 0;
  bool absolute = s[0] == '/';
  if (absolute) {
    result = "";
    pos = 1;
  }
  // Turns false at the first part that is not on disk; nothing below it can be looked up, so the
  // rest is kept as given. This is how new files get their names: with a folder SAVE on disk,
  // "save\new.dat" becomes "SAVE/new.dat".
  bool matching = true;
  // The "<=" lets the root by itself through: for "/" pos is already 1, and one pass with an empty
  // part yields "/".
  while (pos <= s.size()) {
    std::size_t next = s.find('/', pos);
    std::string part = s.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    std::string dir = absolute ? (result.empty() ? "/" : result) : result;
    std::string use = part;
    if (matching && !part.empty() && part != "." && part != "..") {
      auto m = MatchInDir(dir == "/" ? "/" : dir, part);
      if (m) use = *m;
      else matching = false;
    }
    if (absolute && result.empty()) result = "/" + use;
    else if (result.empty()) result = use;
    else result += "/" + use;
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  return result;
}

bool FileExists(std::string_view dosName) {
  struct stat st;
  std::string p = ResolvePath(dosName);
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> ReadBinaryFile(std::string_view dosName, int* err) {
  std::string p = ResolvePath(dosName);
  std::FILE* f = p.empty() ? nullptr : std::fopen(p.c_str(), "rb");
  if (!f) {
    if (err) *err = ErrnoToDos(p.empty() ? ENOENT : errno);
    return std::nullopt;
  }
  struct stat st;
  // Opening a directory for reading can succeed, so the type is checked on the open file itself.
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    if (err) *err = kDosAccessDenied;
    return std::nullopt;
  }
  std::vector<std::uint8_t> data;
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before the file is closed.
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) {
    if (err) *err = kDosReadError;
    return std::nullopt;
  }
  if (err) *err = 0;
  return data;
}

int WriteBinaryFile(std::string_view dosName, const void* data, std::size_t size) {
  std::string p = ResolvePath(dosName);
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return ErrnoToDos(errno);
  // With size 0 fwrite is left out, so data may be null for an empty file.
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0) ok = false;
  return ok ? 0 : kDosDiskFull;
}

int WriteBinaryFileAtomic(std::string_view dosName, const void* data, std::size_t size) {
  std::string p = ResolvePath(dosName);
  // The temporary file lies beside the target because rename works only within one file system.
  std::string tmp = p + ".tmp~";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return ErrnoToDos(errno);
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fflush(f) != 0) ok = false;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return kDosDiskFull;
  }
  // rename replaces an existing target in one step, so a reader finds either the old contents or
  // the complete new ones. Up to here a failure leaves the target as it was.
  if (::rename(tmp.c_str(), p.c_str()) != 0) {
    // Saved first, since unlink may change errno.
    int e = errno;
    ::unlink(tmp.c_str());
    return ErrnoToDos(e);
  }
  return 0;
}

int DeleteFile(std::string_view dosName) {
  std::string p = ResolvePath(dosName);
  return ::unlink(p.c_str()) == 0 ? 0 : ErrnoToDos(errno);
}

int RenameFile(std::string_view fromDos, std::string_view toDos) {
  std::string a = ResolvePath(fromDos);
  std::string b = ResolvePath(toDos);
  return ::rename(a.c_str(), b.c_str()) == 0 ? 0 : ErrnoToDos(errno);
}

bool SameFile(std::string_view a, std::string_view b) {
  struct stat sa, sb;
  std::string pa = ResolvePath(a), pb = ResolvePath(b);
  if (::stat(pa.c_str(), &sa) != 0 || ::stat(pb.c_str(), &sb) != 0) return false;
  // Device and inode together identify a file, so two spellings or links that lead to the same
  // file compare equal.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int CopyFileKeepDate(std::string_view fromDos, std::string_view toDos) {
  if (SameFile(fromDos, toDos)) return 0;  // never copy a file onto itself
  int err = 0;
  auto data = ReadBinaryFile(fromDos, &err);
  if (!data) return err;
  int w = WriteBinaryFileAtomic(toDos, data->data(), data->size());
  if (w != 0) return w;
  struct stat st;
  std::string from = ResolvePath(fromDos);
  // Done after the write, which would otherwise leave its own date on the copy. A failure to read
  // or set the times is not reported; the copy still counts as done.
  if (::stat(from.c_str(), &st) == 0) {
    struct timeval tv[2];
    tv[0].tv_sec = st.st_atim.tv_sec;
    tv[0].tv_usec = st.st_atim.tv_nsec / 1000;
    tv[1].tv_sec = st.st_mtim.tv_sec;
    tv[1].tv_usec = st.st_mtim.tv_nsec / 1000;
    std::string to = ResolvePath(toDos);
    ::utimes(to.c_str(), tv);
  }
  return 0;
}

// ---- TextReader ----

TextReader::~TextReader() { Close(); }

int TextReader::Open(std::string_view dosName) {
  Close();
  std::string p = ResolvePath(dosName);
  if (p.empty()) return kDosFileNotFound;
  struct stat st;
  if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kDosAccessDenied;
  f_ = std::fopen(p.c_str(), "rb");
  if (!f_) return ErrnoToDos(errno);
  ended_ = false;
  return 0;
}

int TextReader::Get() {
  if (!f_ || ended_) return EOF;
  int c = std::fgetc(f_);
  // 0x1A is the Ctrl-Z that ends a DOS text file. Whatever follows it is not read, as ended_ stays
  // set until the next Open.
  if (c == EOF || c == 0x1A) {
    ended_ = true;
    return EOF;
  }
  return c;
}

bool TextReader::Eof() {
  if (!f_ || ended_) return true;
  int c = std::fgetc(f_);
  if (c == EOF || c == 0x1A) {
    ended_ = true;
    return true;
  }
  // Puts the byte back so that looking for the end does not swallow the first character of the
  // next line.
  std::ungetc(c, f_);
  return false;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (Eof()) return false;
  int c;
  while ((c = Get()) != EOF) {
    if (c == '\n') break;
    // A line may end in LF, CR LF or CR alone. In "A\rB" the B is read while looking for an LF,
    // pushed back, and starts the next line.
    if (c == '\r') {
      int n = Get();
      if (n != '\n' && n != EOF) std::ungetc(n, f_);
      break;
    }
    // Characters beyond maxLine_ are read and dropped, so the excess of a long line does not turn
    // up as the next one.
    if (line.size() < maxLine_) line.push_back(static_cast<char>(c));
  }
  return true;
}

void TextReader::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

// ---- TextWriter ----

TextWriter::~TextWriter() { Close(); }

int TextWriter::Open(std::string_view dosName, bool append) {
  Close();
  // Cleared after Close, which may set it for the previous file.
  failed_ = false;
  std::string p = ResolvePath(dosName);
  f_ = std::fopen(p.c_str(), append ? "ab" : "wb");
  if (!f_) return ErrnoToDos(errno);
  return 0;
}

void TextWriter::Write(std::string_view text) {
  if (!f_) {
    failed_ = true;
    return;
  }
  // A failure is only noted here and stays noted, so a caller can write many lines and check once,
  // at Close.
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f_) != text.size()) failed_ = true;
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Flush() {
  if (f_ && std::fflush(f_) != 0) failed_ = true;
}

int TextWriter::Close() {
  if (f_) {
    if (std::fclose(f_) != 0) failed_ = true;
    f_ = nullptr;
  }
  // Calling it again without an open file gives the same answer as before.
  return failed_ ? kDosDiskFull : 0;
}

// ---- wildcards ----

namespace {
// Matches one component (name or extension) with DOS rules: '?' matches any
// one character (or nothing at the end), '*' matches the rest.
bool MatchPart(std::string_view p, std::string_view n) {
  std::size_t i = 0;
  for (; i < p.size(); ++i) {
    if (p[i] == '*') return true;
    if (p[i] == '?') {
      if (i >= n.size()) {
        // '?' may match nothing at the end of the name
        for (std::size_t j = i; j < p.size(); ++j)
          if (p[j] != '?' && p[j] != '*') return false;
        return true;
      }
      continue;
    }
    if (i >= n.size() || Up(p[i]) != Up(n[i])) return false;
  }
  // The pattern is used up, so the name must be too: "AB" does not match "ABC".
  return i == n.size();
}

void SplitExt(std::string_view s, std::string_view& base, std::string_view& ext, bool& hasDot) {
  // The last dot counts: "A.B.C" has the base "A.B" and the extension "C".
  std::size_t dot = s.rfind('.');
  hasDot = dot != std::string_view::npos;
  base = hasDot ? s.substr(0, dot) : s;
  ext = hasDot ? s.substr(dot + 1) : std::string_view();
}
}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // A lone "*" needs this shortcut; the rule for patterns without a dot would turn down a name
  // such as "GX.DAT".
  if (pattern == "*" || pattern == "*.*") return true;
  std::string_view pb, pe, nb, ne;
  bool pd, nd;
  SplitExt(pattern, pb, pe, pd);
  SplitExt(name, nb, ne, nd);
  if (!MatchPart(pb, nb)) return false;
  // A pattern without a dot asks for a name without an extension: "README" does not match
  // "README.TXT".
  if (!pd) return !nd || ne.empty();
  return MatchPart(pe, ne);
}

std::vector<std::string> FindFiles(std::string_view dosPattern) {
  std::string s = Normalize(dosPattern);
  std::string dir, pat = s;
  std::size_t slash = s.rfind('/');
  if (slash != std::string::npos) {
    dir = ResolvePath(s.substr(0, slash == 0 ? 1 : slash));
    pat = s.substr(slash + 1);
  }
  std::vector<std::string> out;
  DIR* dp = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!dp) return out;
  while (dirent* de = ::readdir(dp)) {
    std::string n = de->d_name;
    if (n == "." || n == "..") continue;
    std::string full = dir.empty() ? n : dir + "/" + n;
    struct stat st;
    // stat follows links, so a link to a regular file is listed, while directories and broken
    // links are left out.
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (WildcardMatch(pat, n)) out.push_back(n);
  }
  ::closedir(dp);
  // Sorted by byte value, as readdir has no order of its own. The names come without their
  // directory, so a caller must put it in front again to open them.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
