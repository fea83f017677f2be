#pragma once
// Base of everything that can be stored in and loaded from the framework's
// serialisation archive: every record class and Money.

#include "platform/framework/Archive.h"

class Archivable
{
public:
    Archivable() = default;
    Archivable(const Archivable&) = default;
    Archivable& operator=(const Archivable&) = default;
    virtual ~Archivable() = default;

    // Store needs an archive that is storing and Load one that is loading;
    // the archive itself raises its exception otherwise.
    virtual CArchive& Store(CArchive& archive) const = 0;
    virtual CArchive& Load(CArchive& archive) = 0;
};
