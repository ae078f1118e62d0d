// The console of the DOS tools: keys read one at a time without echo, typed
// answers read as whole lines, a test for a waiting key, emptying the key
// buffer and clearing the screen (what the tools handed "cls" to the command
// interpreter for). Input comes from standard input; on a terminal it is
// switched to unbuffered, unechoed reading only while a key is awaited. The
// end of the input ends every wait, so a tool started without a terminal
// never hangs.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The end of the input, returned where a key or a line was awaited.
constexpr int kEndOfInput = -1;

// True when a key (or a byte of piped input) is ready to be read.
bool ConsoleKeyAvailable();
// Waits for one key and returns its byte (0..255), without echo;
// kEndOfInput when the input has ended.
int ConsoleGetKey();
// Drops keys typed ahead on a terminal. Piped input is not typed ahead: it
// holds the answers a script gives, so nothing of it is dropped.
void ConsoleFlushKeys();
// Reads one typed line (echoed by the terminal), without its line end.
// At most maxLength characters are kept; the rest of a longer line is read
// and dropped. False when the input ended before anything was read.
bool ConsoleReadLine(std::string& line, std::size_t maxLength = std::string::npos);
// Clears the text screen and puts the cursor at the top left. Headless, or
// when standard output is no terminal, nothing is written.
void ConsoleClearScreen();

// Headless input for tests: keys and lines are taken from this text, and
// its end is the end of the input. ConsoleClearScript switches back to
// standard input.
void ConsoleSetScript(std::string_view keys);
void ConsoleClearScript();

}  // namespace platform
