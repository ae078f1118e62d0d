// The small classes every DOS tool is written on: an owned text (`string`),
// a 16-bit position (`point`), a box (`rectangle`), the doubly linked list
// with its cursor (`list<T>`) and a text file held in memory (`text`); and
// the three free routines around them: `log`, through which every error is
// reported, `proverb`, a saying drawn at random, and `calculate`, the
// evaluator of the dice formulas in the tools' data files.
#pragma once

#include <cstdio>
#include <utility>

#include "tools/defs.h"

namespace platform {
class TextReader;
}

namespace tools {

// ---------------------------------------------------------------- log ----

// Reports a message: shows it, waits for a key, appends a line end and the
// message to the file "log". With fatal 1 it then shows "\nErr! Read log
// file\n", waits for a further key and ends the program with exit code 1.
void log(const char* message, char fatal);
[[noreturn]] void fatal(const char* message);  // log(message, 1)
void login(const char* message);
void log_function(const char* message);

// ------------------------------------------------------------- string ----

// A text that owns its characters. The character pointer is never null and
// the character at index length() is always the terminating NUL; every
// change allocates exactly the size needed.
class string {
 public:
  string();
  string(const char* s);  // NOLINT: converts like the C string it copies
  string(const string& s);
  explicit string(char c);
  ~string();
  string& operator=(const string& s);

  int operator==(const string& s) const;
  int operator!=(const string& s) const;
  int operator==(const char* s) const { return *this == string(s); }
  int operator!=(const char* s) const { return *this != string(s); }
  string operator+(const string& s) const;

  Integer length() const { return Length; }
  operator char*() { return String; }
  const char* c_str() const { return String; }
  // Character i for 0 <= i <= length() (index length() is the NUL); any other
  // index is fatal.
  char& operator[](int i);
  char operator[](int i) const;

  void clip_left(int n);
  void clip_right(int n);
  void upper_case();
  void lower_case();

  // Replaces the text by the next line of f: at most 200 characters, without
  // its line end (CR LF or LF). The rest of a longer line is skipped. At the
  // end of the file the text becomes "" and the end-of-file indicator of f is
  // set; a Ctrl-Z ends the file. Returns 1.
  int read_file_line(std::FILE* f);
  // The same from a DOS text file opened with platform::TextReader; the
  // caller tests the reader's Eof() after each read.
  int read_file_line(platform::TextReader& f);

  // Splits off a leading integer ("-" only as the very first character, then
  // blanks, then digits) and returns it; "NAN" when there is no digit, the
  // text unchanged.
  string get_number();
  // Splits off the text before the first delimiter and the run of delimiters
  // after it.
  string get_word(char delimiter);

 private:
  void take(char* chars, int length);  // frees the old characters
  char* String;
  Integer Length;
};

// The 1-based position of word in a keyword table ended by "", compared
// regardless of case; 0 when absent.
int string_match(const string table[], const string& word);

// -------------------------------------------------------------- point ----

// Two 16-bit coordinates; arithmetic wraps at 16 bits and division truncates
// toward zero.
class point {
 public:
  point() : X(0), Y(0) {}
  point(int x, int y) : X(Wrap16(x)), Y(Wrap16(y)) {}

  point operator+(const point& p) const { return point(X + p.X, Y + p.Y); }
  point operator-(const point& p) const { return point(X - p.X, Y - p.Y); }
  point operator+=(const point& p) { *this = *this + p; return *this; }
  point operator-=(const point& p) { *this = *this - p; return *this; }
  point operator*(int k) const { return point(X * k, Y * k); }
  point operator/(int k) const { return point(Quot(X, k), Quot(Y, k)); }
  point operator*=(int k) { *this = *this * k; return *this; }
  point operator/=(int k) { *this = *this / k; return *this; }
  point operator*=(point p) { *this = point(X * p.X, Y * p.Y); return *this; }
  point operator/=(point p) { *this = point(Quot(X, p.X), Quot(Y, p.Y)); return *this; }
  // The componentwise product, which is also stored in this point.
  point operator*(point p) { return *this *= p; }
  point operator/(point p) const { return point(Quot(X, p.X), Quot(Y, p.Y)); }

  void set(int x, int y) { X = Wrap16(x); Y = Wrap16(y); }
  Integer x() const { return X; }
  Integer y() const { return Y; }
  bool operator==(const point& p) const { return X == p.X && Y == p.Y; }
  bool operator!=(const point& p) const { return !(*this == p); }

 private:
  // A divisor of 0 lies outside the data; it gives 0 instead of a crash.
  static int Quot(int a, int b) { return b == 0 ? 0 : a / b; }
  Integer X;
  Integer Y;
};

// ---------------------------------------------------------- rectangle ----

class rectangle {
 public:
  rectangle() = default;
  rectangle(point location, point size) : Location(location), Size(size) {}
  point location() const { return Location; }
  point size() const { return Size; }
  void set_location(point p) { Location = p; }
  void set_size(point p) { Size = p; }
  // The left and top edges are inside, the right and bottom edges outside.
  bool contains(point p) const {
    return Location.x() <= p.x() && p.x() < Location.x() + Size.x() && Location.y() <= p.y() &&
           p.y() < Location.y() + Size.y();
  }
  bool operator==(const rectangle& r) const { return Location == r.Location && Size == r.Size; }

 private:
  point Location;
  point Size;
};

// --------------------------------------------------------------- list ----

template <class T>
struct list_node {
  explicit list_node(T* data) : Data(data) {}
  ~list_node() { delete Data; }
  list_node(const list_node&) = delete;
  list_node& operator=(const list_node&) = delete;
  T* Data;
  list_node* Next = nullptr;
  list_node* Previous = nullptr;
};

// A doubly linked list that owns what it holds, with a cursor (the current
// node). No operation fails on an empty list or without a current node:
// after a search that found nothing there is no current node, and the
// operations on it do nothing until the cursor is set again.
template <class T>
class list {
 public:
  list() = default;
  virtual ~list() { clear(); }
  list(const list&) = delete;
  list& operator=(const list&) = delete;
  list(list&& o) noexcept : Head(o.Head), Tail(o.Tail), Current(o.Current) {
    o.Head = o.Tail = o.Current = nullptr;
  }
  list& operator=(list&& o) noexcept {
    if (this != &o) {
      clear();
      Head = o.Head;
      Tail = o.Tail;
      Current = o.Current;
      o.Head = o.Tail = o.Current = nullptr;
    }
    return *this;
  }

  // Takes item; its node becomes the tail and the current node.
  void append(T* item) {
    auto* n = new list_node<T>(item);
    n->Previous = Tail;
    if (Tail) Tail->Next = n;
    else Head = n;
    Tail = n;
    Current = n;
  }
  // The object at the cursor; null without a current node.
  T* item() const { return Current ? Current->Data : nullptr; }
  int is_empty() const { return Head == nullptr; }
  int population() const {
    int n = 0;
    for (auto* p = Head; p; p = p->Next) ++n;
    return n;
  }
  void rewind() { Current = Head; }
  void to_end() { Current = Tail; }
  void next() {
    if (Current && Current->Next) Current = Current->Next;
  }
  void previous() {
    if (Current && Current->Previous) Current = Current->Previous;
  }
  int at_start() const { return Current != nullptr && Current == Head; }
  int at_end() const { return Current != nullptr && Current == Tail; }

  // Searches from the head for an object equal to *item; 1 with the match
  // current, else 0 with no current node.
  int fetch(const T* item) {
    if (!Head || !item) return 0;
    for (Current = Head; Current; Current = Current->Next)
      if (Current->Data && *Current->Data == *item) return 1;
    return 0;
  }
  // Assigns *item to the object at the cursor; the list does not take item.
  void set(const T* item) {
    if (Current && Current->Data && item) *Current->Data = *item;
  }
  // Unlinks the current node and deletes it with its object.
  void remove_item() { delete unlink(); }
  // Unlinks the current node; its object now belongs to the caller.
  void omit_item() {
    list_node<T>* n = unlink();
    if (n) {
      n->Data = nullptr;
      delete n;
    }
  }

 protected:
  list_node<T>* Head = nullptr;
  list_node<T>* Tail = nullptr;
  list_node<T>* Current = nullptr;

 private:
  void clear() {
    while (Head) {
      list_node<T>* n = Head;
      Head = Head->Next;
      delete n;
    }
    Tail = Current = nullptr;
  }
  // The cursor stands on the node before the removed one afterwards, or on
  // the new head when the head was removed.
  list_node<T>* unlink() {
    list_node<T>* n = Current;
    if (!n) return nullptr;
    if (n->Previous && n->Next) {
      n->Previous->Next = n->Next;
      n->Next->Previous = n->Previous;
      Current = n->Previous;
    } else if (n->Next) {  // the head
      Head = n->Next;
      Head->Previous = nullptr;
      Current = Head;
    } else if (n->Previous) {  // the tail
      Tail = n->Previous;
      Tail->Next = nullptr;
      Current = Tail;
    } else {
      Head = Tail = Current = nullptr;
    }
    return n;
  }
};

// --------------------------------------------------------------- text ----

// The lines of a text file, in file order, with a current line.
class text : public list<string> {
 public:
  text() : Current_line(0), Flag(1) {}
  explicit text(list<string>&& lines) : list<string>(std::move(lines)), Current_line(0), Flag(0) {
    rewind();
  }
  // Reads every line of the open file f; a file ending with a line end
  // gives a last empty line.
  explicit text(std::FILE* f);

  string back(int n);
  string forward(int n);
  Integer current_line() const { return Current_line; }
  Byte flag() const { return Flag; }

 private:
  string current_copy() const;
  Integer Current_line;
  Byte Flag;
};

// ------------------------------------------------- sayings and formulas ----

// One saying of the 70, drawn with rand() x 70 / 32768.
string proverb();
constexpr int kSayings = 70;
const char* saying(int index);  // for the tests: the table's entry index

// Evaluates a dice formula strictly left to right in 16-bit arithmetic;
// "NdM" is the sum of N dice of 0 to M - 1. A formula without a number where
// one is needed is fatal "Error: NAN\n"; a division by zero is fatal too.
Integer calculate(string formula);

}  // namespace tools
