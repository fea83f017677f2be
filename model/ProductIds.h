#pragma once
// Product IDs that carry a fixed meaning in the program's code. The lab's
// catalogue numbers its products freely; these few are known by number.

enum ProductIdConstants : int
{
    // A product name the catalogue lacks looks up as this ID.
    UnknownProductId = -1,
    // Products whose SepPackScan is on when a catalogue is too old to say.
    OldSepPackScanProductIdA = 18,
    OldSepPackScanProductIdB = 19,
    PostageAndPackingProductId = 30,
    // A line of it stands for another pack of the set, named by its quantity.
    CombiProductId = 32,
    ZeroPriceKeptProductId = 49,
    LateOrderFeeProductId = 74,
    AdvertProductId = 78,
    // Client products may appear in only one pack of a set.
    ClientProductId = 79,
    FirstClientProductRangeId = 97,
    LastClientProductRangeId = 105,
    // Pack lines of this product always carry a mount.
    MountedProductId = 123,
    StaffBoardPrintProductId = 138,
};
