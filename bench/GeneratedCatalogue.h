#pragma once
// Generated catalogue files of any size, for the benchmarks.

#include <cstddef>
#include <istream>
#include <sstream>
#include <string>

#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"

// A catalogue of the current version with the given number of products, in
// the form the lab writes it, with a mount table of four types by six sizes.
inline std::string GeneratedCatalogue(int products)
{
    std::ostringstream out;
    out << "\"2.453\",\"ProductCatalog\",\"Generated\",\"discount\",\"6.7\",\"disc red\",\"0.5\","
           "\"max disc prods\",\"8\",\"custom reorder\",\"0.1\",\"catalog reorder\",\"0.32\",\"min order\",\"5\","
           "\"retouch charge\",\"30\",\"non crp surcharge\",\"3\",\"non standalone surcharge\",\"1\","
           "\"hardback charge\",\"0.2\",\"VAT rate\",\"20\",\"overseas surchare\",\"7.5\",\"\"\n";
    out << "Long,Medium,Short,Discontinued,ID,Order,Full,Data,Return,Inches,Group,Special,Large,Small,Browse,"
           "Double,Print,PostSep,PostPr,PackFlag,SepPackScan,Mounts,MountsPossible,MntSize,PortCaptions,"
           "LandCaptions,PortCapSep,LandCapSep,Discnt,IncDis,Compos,HotF,S Alone,PrintChannel,"
           "DoublePrintChannel,LCapPrintChannel,PCapPrintChannel,Width,Height,PrintMethod,SpecPrintMethod,"
           "SplitMono,NoristuHF,CanDoMono,PricePercent,needsAddress,PrintLabelOnScan,NonSAProductID,"
           "NumMultiImages\n";
    for (int i = 1; i <= products; ++i) {
        const int w = 4 + i % 20, h = 3 + i % 15;
        out << "\"" << w << "x" << h << " inch Print, style " << i << "\",\"" << w << "x" << h << " Print " << i
            << "\",\"P" << i << "\",\"\",\"\",\"" << (i % 17 == 0) << "\",\"" << i << "\",\"0\",\"" << i * 10 << "\",\""
            << (i % 900) / 10.0 + 1.25 << "\",\"" << (i % 800) / 10.0 + 1.1 << "\",\"" << (i % 700) / 10.0 + 0.95
            << "\",\"" << w << "\"";
        for (int flag = 0; flag < 11; ++flag)
            out << ",\"" << ((i >> flag) & 1) << "\"";
        out << ",\"1\",\"1\",\"" << i % 6 << "\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"1\",\"1\",\"0\",\"0\",\"1\"";
        out << ",\"1\",\"2\",\"0\",\"0\",\"" << w * 25 << "\",\"" << h * 25 << "\",\"1\",\"0\"";
        out << ",\"0\",\"0\",\"1\",\"" << (i % 50 == 0 ? 30 : 0) << "\",\"0\",\"1\",\"0\",\"1\"\n";
    }
    out << "\n";
    out << "Mount Type,ID,\"0\",\"1\",\"2\",\"3\",,\n";
    out << "Mount Description,,\"No Mount\",\"Standard\",\"Gold Slip\",\"Folder\",,\n";
    for (int s = 0; s < 6; ++s)
        out << "\"Size " << s << "\",\"" << s << "\",\"0\",\"0.45\",\"0.95\",\"1.5\",,\"0\",\"" << s * 100 + 1
            << "\",\"" << s * 100 + 2 << "\",\"" << s * 100 + 3 << "\",,\n";
    return out.str();
}

// Reads a catalogue file as the program's start-up does.
inline void ReadCatalogue(ProductCatalog& catalogue, std::istream& in)
{
    double version = 0;
    ReadCsvDouble(in, version);
    theFileVersion = version;
    std::string kind;
    ReadCsvField(in, kind);
    catalogue.ReadCsv(in);
}

inline void ReadCatalogue(ProductCatalog& catalogue, const std::string& text)
{
    std::istringstream in(text);
    ReadCatalogue(catalogue, in);
}

// Makes the global catalogue a generated one of the given size, reading it
// again only when it holds another number of products: every benchmark
// shares the one catalogue, and the main window's read the same generated
// catalogue into it from their program folder.
inline void LoadGlobalCatalogue(int products)
{
    if (theProductCatalog.GetProducts().size() != static_cast<std::size_t>(products)) {
        theProductCatalog = ProductCatalog();
        ReadCatalogue(theProductCatalog, GeneratedCatalogue(products));
    }
}
