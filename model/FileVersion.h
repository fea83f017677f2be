#pragma once
// The program's own version and the version of the file (or row) being read.
//
// A field added in a later version is read only when the file is newer than
// the field's threshold: theFileVersion strictly greater than the double
// nearest to the decimal written (a literal such as 2.0463). A file whose
// version equals the threshold does not hold the field.

// Written as the first field of every pack row and of the catalogue file; a
// catalogue newer than this is refused.
constexpr double ProgramVersion = 2.453;

// 0 until a reader sets it; the catalogue check and the pack-template reader
// set it, every version-gated reader compares with it.
extern double theFileVersion;

// The gates of the version-gated readers, all strict.
inline bool FileVersionAbove(double threshold)
{
    return theFileVersion > threshold;
}
inline bool FileVersionBelow(double threshold)
{
    return theFileVersion < threshold;
}
inline bool FileVersionBetween(double low, double high)
{
    return theFileVersion > low && theFileVersion < high;
}
