/*
 * Holds the one definition of the file version that the header declares extern and every
 * version-gated check reads.
 */
#include "model/FileVersion.h"

// At 0.0, FileVersionAbove fails for any positive threshold until a reader sets this value.
double theFileVersion = 0.0;
