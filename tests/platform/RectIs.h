#pragma once
// A check that a rectangle has exactly the four coordinates given, with the
// rectangle shown when it has not.

#include "platform/framework/WinTypes.h"

#include <gtest/gtest.h>

inline ::testing::AssertionResult RectIs(const RECT& actual, LONG l, LONG t, LONG r, LONG b)
{
    if (actual.left == l && actual.top == t && actual.right == r && actual.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect is (" << actual.left << ", " << actual.top << ", " << actual.right
                                         << ", " << actual.bottom << "), expected (" << l << ", " << t << ", " << r
                                         << ", " << b << ")";
}
