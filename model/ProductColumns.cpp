#include "model/ProductColumns.h"

#include "model/FileVersion.h"

bool ProductColumn::IsPresent() const
{
    return !above || FileVersionAbove(*above);
}

const std::array<ProductColumn, ProductColumnCount>& ProductColumns()
{
    using P = ProductDetails;
    constexpr bool named = true;
    constexpr bool unnamed = false;
    static const std::array<ProductColumn, ProductColumnCount> columns = {{
        {1, 0, "Long", named, ProductTextSlot::Long, {}},
        {2, 1, "Medium", named, ProductTextSlot::Medium, {}},
        {3, 2, "Short", named, ProductTextSlot::Short, {}},
        {4, 3, "Column4Text", unnamed, ProductTextSlot::Column4, 2.45},
        {5, 4, "Column5Text", unnamed, ProductTextSlot::Column5, 2.44},
        {6, 5, "Discontinued", named, &P::discontinued, {}},
        {7, 6, "ID", named, &P::id, {}},
        // The only column whose field sits elsewhere: it was added last.
        {8, 53, "Column8Flag", unnamed, &P::column8Flag, 2.44},
        {9, 7, "Order", named, &P::order, {}},
        {10, 8, "Full", named, &P::full, {}},
        {11, 9, "Data", named, &P::data, {}},
        {12, 10, "Return", named, &P::ret, {}},
        {13, 11, "Inches", named, &P::inches, {}},
        {14, 12, "Group", named, &P::group, {}},
        {15, 13, "Special", named, &P::special, {}},
        {16, 14, "Large", named, &P::large, {}},
        {17, 15, "Small", named, &P::small, {}},
        {18, 16, "Browse", named, &P::browse, {}},
        {19, 17, "Double", named, &P::doublePrint, {}},
        {20, 18, "Print", named, &P::print, {}},
        {21, 19, "PostSep", named, &P::postSep, {}},
        {22, 20, "PostPr", named, &P::postPr, {}},
        {23, 21, "PackFlag", named, &P::packFlag, {}},
        {24, 22, "SepPackScan", named, &P::sepPackScan, 2.0465,
         WhenColumnAbsent::OnForOldSepPackScanProducts},
        {25, 23, "Mounts", named, &P::mounts, {}},
        {26, 24, "MountsPossible", named, &P::mountsPossible, {}},
        {27, 25, "MntSize", named, &P::mntSize, {}},
        {28, 26, "PortCaptions", named, &P::portCaptions, {}},
        {29, 27, "LandCaptions", named, &P::landCaptions, {}},
        {30, 28, "Column30Flag", unnamed, &P::column30Flag, 2.32},
        {31, 29, "Column31Flag", unnamed, &P::column31Flag, 2.32},
        {32, 30, "PortCapSep", named, &P::portCapSep, {}},
        {33, 31, "LandCapSep", named, &P::landCapSep, {}},
        {34, 32, "Discnt", named, &P::discnt, {}},
        {35, 33, "IncDis", named, &P::incDis, {}},
        {36, 34, "Compos", named, &P::compos, {}},
        {37, 35, "HotF", named, &P::hotF, {}},
        {38, 36, "S Alone", named, &P::sAlone, {}},
        {39, 37, "PrintChannel", named, &P::printChannel, {}},
        {40, 38, "DoublePrintChannel", named, &P::doublePrintChannel, {}},
        {41, 39, "LCapPrintChannel", named, &P::lCapPrintChannel, {}},
        {42, 40, "PCapPrintChannel", named, &P::pCapPrintChannel, {}},
        {43, 41, "Width", named, &P::width, {}},
        {44, 42, "Height", named, &P::height, {}},
        {45, 43, "PrintMethod", named, &P::printMethod, {}},
        {46, 44, "SpecPrintMethod", named, &P::specPrintMethod, {}},
        {47, 45, "SplitMono", named, &P::splitMono, {}},
        {48, 46, "NoristuHF", named, &P::noristuHF, {}},
        {49, 47, "CanDoMono", named, &P::canDoMono, {}},
        {50, 48, "PricePercent", named, &P::pricePercent, 2.0422},
        {51, 49, "needsAddress", named, &P::needsAddress, 2.0464},
        {52, 50, "PrintLabelOnScan", named, &P::printLabelOnScan, 2.0466},
        {53, 51, "NonSAProductID", named, &P::nonSAProductId, 2.397},
        {54, 52, "NumMultiImages", named, &P::numMultiImages, 2.4},
    }};
    return columns;
}

const std::string& ProductHeaderLine()
{
    static const std::string header = [] {
        std::string text;
        for (const ProductColumn& c : ProductColumns()) {
            if (!c.inHeader)
                continue;
            if (!text.empty())
                text += ',';
            text += c.name;
        }
        return text;
    }();
    return header;
}
