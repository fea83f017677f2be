#pragma once
// Passing over the rest of a line of a CSV file.

#include <istream>

// Longest remainder of a line that the file readers pass over at once; a
// longer line leaves the rest to be read as fields.
constexpr std::streamsize MaxSkippedLine = 1024;

// Skips at most MaxSkippedLine characters, up to and including the next line
// feed.
inline void SkipRestOfLine(std::istream& in)
{
    in.ignore(MaxSkippedLine, '\n');
}
