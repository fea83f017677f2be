// Reading and writing the lab's catalogue file at the size of a large lab:
// throughput of the reader, and the memory the catalogue holds per product.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <sstream>
#include <string>

#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/TextStream.h"

namespace {

// Heap bytes in use, so that the catalogue's own memory can be shown.
long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

} // namespace

namespace {

// A catalogue of the current version with the given number of products, in
// the form the lab writes it, with a mount table of four types by six sizes.
std::string GeneratedCatalogue(int products)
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
            << "\",\"P" << i << "\",\"\",\"\",\"" << (i % 17 == 0) << "\",\"" << i << "\",\"0\",\"" << i * 10
            << "\",\"" << (i % 900) / 10.0 + 1.25 << "\",\"" << (i % 800) / 10.0 + 1.1 << "\",\""
            << (i % 700) / 10.0 + 0.95 << "\",\"" << w << "\"";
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

void ReadCatalogue(ProductCatalog& catalog, std::istream& in)
{
    double version = 0;
    ReadCsvDouble(in, version);
    theFileVersion = version;
    std::string kind;
    ReadCsvField(in, kind);
    catalog.ReadCsv(in);
}

void ReadCatalogue(ProductCatalog& catalog, const std::string& text)
{
    std::istringstream in(text);
    ReadCatalogue(catalog, in);
}

void BM_ReadCatalogue(benchmark::State& state)
{
    const std::string text = GeneratedCatalogue(static_cast<int>(state.range(0)));
    {
        ProductCatalog check;
        ReadCatalogue(check, text);
        if (check.GetProducts().size() != static_cast<std::size_t>(state.range(0)) ||
            check.GetMountData().GetSizeCount() != 6)
            state.SkipWithError("the generated catalogue did not read whole");
    }
    for (auto _ : state) {
        ProductCatalog catalog;
        ReadCatalogue(catalog, text);
        benchmark::DoNotOptimize(catalog.GetProducts().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadCatalogue)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same file with CR LF line ends, read in text mode as the program opens it.
void BM_ReadCatalogueTextMode(benchmark::State& state)
{
    std::string text;
    for (char c : GeneratedCatalogue(static_cast<int>(state.range(0)))) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    for (auto _ : state) {
        std::stringbuf bytes(text);
        TextModeReadBuf textMode(&bytes);
        std::istream in(&textMode);
        ProductCatalog catalog;
        ReadCatalogue(catalog, in);
        benchmark::DoNotOptimize(catalog.GetProducts().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadCatalogueTextMode)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteCatalogue(benchmark::State& state)
{
    ProductCatalog catalog;
    const std::string text = GeneratedCatalogue(static_cast<int>(state.range(0)));
    ReadCatalogue(catalog, text);
    std::size_t written = 0;
    for (auto _ : state) {
        std::ostringstream out;
        catalog.WriteCsv(out);
        written = out.str().size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
}
BENCHMARK(BM_WriteCatalogue)->Arg(10000)->Unit(benchmark::kMillisecond);

// Heap held by a read catalogue, per product: the same figure at every size
// means memory linear in the number of products.
void BM_CatalogueMemory(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    const std::string text = GeneratedCatalogue(products);
    long long held = 0;
    for (auto _ : state) {
        const long long before = HeapInUse();
        {
            ProductCatalog catalog;
            ReadCatalogue(catalog, text);
            held = HeapInUse() - before;
            benchmark::DoNotOptimize(catalog.GetProducts().size());
        }
    }
    state.counters["heap_bytes_per_product"] = static_cast<double>(held) / products;
}
BENCHMARK(BM_CatalogueMemory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A look-up by short name walks the products in ID order, as pack-template
// rows do for each line.
void BM_FindByShortName(benchmark::State& state)
{
    ProductCatalog catalog;
    ReadCatalogue(catalog, GeneratedCatalogue(10000));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.GetProductIdByShortName("P5000"));
}
BENCHMARK(BM_FindByShortName);

} // namespace
