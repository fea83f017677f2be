#pragma once
// The system's text for the last error code, and a message box that frames it.

#include "platform/framework/CString.h"

#include <string>

// out becomes the system's text for the last error without its final line
// end, or "Reason not known" when the system has none (also for code 0).
void GetLastErrorText(std::string& out);
// The same, but only the carriage return goes: the text keeps its final line feed.
void GetLastErrorText(CString& out);

// Shows, in an OK box, the prefix and a line feed (when the prefix is not
// empty), the error text, then a line feed and the suffix (when the suffix is
// not empty). The error text is taken first, before anything can change it.
void ShowLastError(const std::string& prefix, const std::string& suffix);
void ShowLastError(const CString& prefix, const CString& suffix);
inline void ShowLastError(const char* prefix, const char* suffix)
{
    ShowLastError(std::string(prefix ? prefix : ""), std::string(suffix ? suffix : ""));
}
