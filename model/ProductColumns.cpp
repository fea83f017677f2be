/*
 * Builds, once, the table of a product row's columns, numbered 1 to 54 in row order. Each entry
 * gives the column's position, its field number (the changed-mask bit), its name, whether the
 * header line names it, and the product member or flag it holds. An optional version sets from
 * which file version on the column is present. ProductHeaderLine joins the names from this same
 * table, so the header follows the row layout.
 */
#include "model/ProductColumns.h"

const std::array<ProductColumn, ProductColumnCount>& ProductColumns()
{
    using P = ProductDetails;
    // These two constants fill the inHeader flag. Unnamed columns hold data but are left out of
    // the header line, so the header has fewer names than a row has columns.
    constexpr bool named = true;
    constexpr bool unnamed = false;
    // The function-local static is built on the first call, so the table is ready even for callers
    // that run during static initialisation. A version such as 2.44 means rows are read for that
    // column only when FileVersionAbove reports a later file version. Older rows keep the field's
    // value, except SepPackScan, which uses OnForOldSepPackScanProducts.
    static const std::array<ProductColumn, ProductColumnCount> columns = {{
        {1, 0, "Long", named, &P::longName, {}},
        {2, 1, "Medium", named, &P::mediumName, {}},
        {3, 2, "Short", named, &P::shortName, {}},
        {4, 3, "Column4Text", unnamed, &P::column4Text, 2.45},
        {5, 4, "Column5Text", unnamed, &P::column5Text, 2.44},
        {6, 5, "Discontinued", named, ProductFlag::Discontinued, {}},
        {7, 6, "ID", named, &P::id, {}},
        // The only column whose field sits elsewhere: it was added last.
        {8, 53, "Column8Flag", unnamed, ProductFlag::Column8Flag, 2.44},
        {9, 7, "Order", named, &P::order, {}},
        {10, 8, "Full", named, &P::full, {}},
        {11, 9, "Data", named, &P::data, {}},
        {12, 10, "Return", named, &P::ret, {}},
        {13, 11, "Inches", named, &P::inches, {}},
        {14, 12, "Group", named, ProductFlag::Group, {}},
        {15, 13, "Special", named, ProductFlag::Special, {}},
        {16, 14, "Large", named, ProductFlag::Large, {}},
        {17, 15, "Small", named, ProductFlag::Small, {}},
        {18, 16, "Browse", named, ProductFlag::Browse, {}},
        {19, 17, "Double", named, ProductFlag::DoublePrint, {}},
        {20, 18, "Print", named, ProductFlag::Print, {}},
        {21, 19, "PostSep", named, ProductFlag::PostSep, {}},
        {22, 20, "PostPr", named, ProductFlag::PostPr, {}},
        {23, 21, "PackFlag", named, ProductFlag::PackFlag, {}},
        {24, 22, "SepPackScan", named, ProductFlag::SepPackScan, 2.0465, WhenColumnAbsent::OnForOldSepPackScanProducts},
        {25, 23, "Mounts", named, &P::mounts, {}},
        {26, 24, "MountsPossible", named, ProductFlag::MountsPossible, {}},
        {27, 25, "MntSize", named, &P::mntSize, {}},
        {28, 26, "PortCaptions", named, ProductFlag::PortCaptions, {}},
        {29, 27, "LandCaptions", named, ProductFlag::LandCaptions, {}},
        {30, 28, "Column30Flag", unnamed, ProductFlag::Column30Flag, 2.32},
        {31, 29, "Column31Flag", unnamed, ProductFlag::Column31Flag, 2.32},
        {32, 30, "PortCapSep", named, &P::portCapSep, {}},
        {33, 31, "LandCapSep", named, &P::landCapSep, {}},
        {34, 32, "Discnt", named, ProductFlag::Discnt, {}},
        {35, 33, "IncDis", named, ProductFlag::IncDis, {}},
        {36, 34, "Compos", named, ProductFlag::Compos, {}},
        {37, 35, "HotF", named, ProductFlag::HotF, {}},
        {38, 36, "S Alone", named, ProductFlag::SAlone, {}},
        {39, 37, "PrintChannel", named, &P::printChannel, {}},
        {40, 38, "DoublePrintChannel", named, &P::doublePrintChannel, {}},
        {41, 39, "LCapPrintChannel", named, &P::lCapPrintChannel, {}},
        {42, 40, "PCapPrintChannel", named, &P::pCapPrintChannel, {}},
        {43, 41, "Width", named, &P::width, {}},
        {44, 42, "Height", named, &P::height, {}},
        {45, 43, "PrintMethod", named, &P::printMethod, {}},
        {46, 44, "SpecPrintMethod", named, &P::specPrintMethod, {}},
        {47, 45, "SplitMono", named, ProductFlag::SplitMono, {}},
        {48, 46, "NoristuHF", named, ProductFlag::NoristuHF, {}},
        {49, 47, "CanDoMono", named, ProductFlag::CanDoMono, {}},
        {50, 48, "PricePercent", named, &P::pricePercent, 2.0422},
        {51, 49, "needsAddress", named, ProductFlag::NeedsAddress, 2.0464},
        {52, 50, "PrintLabelOnScan", named, ProductFlag::PrintLabelOnScan, 2.0466},
        {53, 51, "NonSAProductID", named, &P::nonSAProductId, 2.397},
        {54, 52, "NumMultiImages", named, &P::numMultiImages, 2.4},
    }};
    return columns;
}

const std::string& ProductHeaderLine()
{
    // Built once from the table, for every file version alike, whatever each column's version
    // threshold. Example: columns 1 to 9 give "Long,Medium,Short,Discontinued,ID,Order", because
    // columns 4, 5 and 8 are unnamed.
    static const std::string header = [] {
        std::string text;
        for (const ProductColumn& c : ProductColumns()) {
            if (!c.inHeader)
                continue;
            // A comma goes only between names, so the line has no leading or trailing comma.
            if (!text.empty())
                text += ',';
            text += c.name;
        }
        return text;
    }();
    return header;
}
