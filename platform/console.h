// Text output of the text phase (start-up lines, end lines, the DOS tools'
// console). Every line written here also goes to standard output, so a
// headless run can be read by a test.
#pragma once

#include <string_view>

namespace platform {

// Writes text at the cursor (no line end).
void ConsoleWrite(std::string_view text);
// Writes text and a line end.
void ConsoleWriteLn(std::string_view text = {});

}  // namespace platform
