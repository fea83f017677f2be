#pragma once
// Starting another program: by absolute path, with an argument list and a
// working folder, without a shell and without waiting. The started program
// is not this process's child for long (it is handed to the system), so no
// zombie is left behind. The path, the arguments and the folder reach the
// system exactly as given (a path as the file system spells it).

#include <functional>
#include <string>
#include <vector>

struct ProgramStart
{
    std::string path;
    std::vector<std::string> arguments; // after the program's own name
    std::string workingFolder;
};

// True when the program was started; false (last error set) when the path is
// not absolute, the folder or program cannot be used, or the start failed.
bool StartProgram(const ProgramStart& start);

// Replaces how programs are started (tests record instead); returns the
// former starter. An empty starter restores the real one.
using ProgramStarter = std::function<bool(const ProgramStart&)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);
