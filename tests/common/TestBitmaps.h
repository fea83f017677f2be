#pragma once
// The test bitmaps (data/bitmaps, made by MakeBitmaps.py), built into the
// common library's tests as bitmap resources with these ids.

#include <string>

enum TestBitmapId : unsigned
{
    IDB_TEST_MONO = 901,        // 9 x 3, 1 bit, used-colour count 0
    IDB_TEST_SIXTEEN = 902,     // 5 x 4, 4 bits, used-colour count 0; magenta at 2, 7, 15
    IDB_TEST_TWENTY = 903,      // 7 x 5, 8 bits, used-colour count 20; magenta at 0, 5, 19
    IDB_TEST_TOP_DOWN = 904,    // 3 x 2, 8 bits, 256 colours, rows top-down
    IDB_TEST_TRUE_COLOUR = 905, // 6 x 4, 24 bits, a magenta pixel
};

inline std::string TestBitmapPath(const std::string& name)
{
    return std::string(QM_TEST_DATA) + "/common/data/bitmaps/" + name;
}
