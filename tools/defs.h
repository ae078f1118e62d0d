// Definitions shared by every module of the tool library: the widths of the
// 16-bit machine the tools were written for. An int of the tools is 16 bits
// wide, so the library's numbers keep that width and wrap the way it wraps.
#pragma once

#include <cstdint>

namespace tools {

using Byte = std::uint8_t;
using Integer = std::int16_t;   // an int of the tools
using Word = std::uint16_t;     // an unsigned of the tools
using Longint = std::int32_t;   // a long of the tools
using Dword = std::uint32_t;    // an unsigned long of the tools

// Store into 16 bits the way the 16-bit machine did.
constexpr Integer Wrap16(long long v) { return static_cast<Integer>(static_cast<std::uint16_t>(v)); }

// Lines of the tools' data files are at most this long.
constexpr int kMaxLine = 200;

}  // namespace tools
