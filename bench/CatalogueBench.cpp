// Reading and writing the lab's catalogue file at the size of a large lab:
// throughput of the reader, and the memory the catalogue holds per product.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <sstream>
#include <string>

#include "GeneratedCatalogue.h"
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
