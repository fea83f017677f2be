#pragma once
// The last error code of the calling thread, captured where a system call
// fails (the C library's errno at that moment), and the system's text for it.

#include <cstdint>
#include <functional>
#include <string>

std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);
// Records errno as the last error; call right after the failing system call.
void CaptureLastError();

// The system's message for code, ending in a line end (CR LF) as system
// message texts do; false (text unchanged) when the system has none, and for 0.
bool FormatSystemMessage(std::uint32_t code, std::string& text);

// Replaces where FormatSystemMessage takes its texts from (tests); an empty
// source restores the system's. Returns the former source.
using SystemMessageSource = std::function<bool(std::uint32_t code, std::string& text)>;
SystemMessageSource SetSystemMessageSource(SystemMessageSource source);
