// Tells where it lives: the program folder and the program's name, a line
// each, as GetProgramFolder and GetProgramName answer them. The platform
// tests copy it into folders of their own and run it there.
#include "platform/system/ProgramFolder.h"

#include <cstdio>
#include <string>

int main()
{
    const std::string text = GetProgramFolder() + "\n" + GetProgramName() + "\n";
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
