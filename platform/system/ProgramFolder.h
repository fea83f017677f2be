#pragma once
// Where the program lives, from /proc/self/exe.

#include <string>

// The program file's folder as the file system spells it (its bytes, never
// converted), ending in "/"; empty when the system cannot tell.
std::string GetProgramFolder();
// The program file's name without folder and without extension, as program
// text (the application's name: see PathForDisplay).
std::string GetProgramName();
// Makes GetProgramFolder answer folder (which should end in "/") until
// called with an empty text; for tests.
void SetProgramFolderOverride(const std::string& folder);
