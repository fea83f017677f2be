// Reading and writing the lab's catalogue file at 500 products (a lab's
// catalogue), 5,000 (ten times a large one) and 100,000: throughput of the
// reader (bench/csv_speed.sh sets it against Python's csv module), the name
// look-ups, and the heap the catalogue holds per product.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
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
        ProductCatalog catalogue;
        ReadCatalogue(catalogue, text);
        benchmark::DoNotOptimize(catalogue.GetProducts().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadCatalogue)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        ProductCatalog catalogue;
        ReadCatalogue(catalogue, in);
        benchmark::DoNotOptimize(catalogue.GetProducts().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadCatalogueTextMode)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteCatalogue(benchmark::State& state)
{
    ProductCatalog catalogue;
    const std::string text = GeneratedCatalogue(static_cast<int>(state.range(0)));
    ReadCatalogue(catalogue, text);
    std::size_t written = 0;
    for (auto _ : state) {
        std::ostringstream out;
        catalogue.WriteCsv(out);
        written = out.str().size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
}
BENCHMARK(BM_WriteCatalogue)->Arg(5000)->Unit(benchmark::kMillisecond);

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
            ProductCatalog catalogue;
            ReadCatalogue(catalogue, text);
            held = HeapInUse() - before;
            benchmark::DoNotOptimize(catalogue.GetProducts().size());
        }
    }
    state.counters["heap_bytes_per_product"] = static_cast<double>(held) / products;
}
BENCHMARK(BM_CatalogueMemory)->Arg(500)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A look-up by name, as pack-template rows do for each line (short name)
// and the pack editor for each row (medium name).
void BM_FindByShortName(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    ProductCatalog catalogue;
    ReadCatalogue(catalogue, GeneratedCatalogue(products));
    const std::string name = "P" + std::to_string(products / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.GetProductIdByShortName(name));
}
BENCHMARK(BM_FindByShortName)->Arg(5000)->Arg(100000);

void BM_FindByMediumName(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    ProductCatalog catalogue;
    ReadCatalogue(catalogue, GeneratedCatalogue(products));
    const int i = products / 2;
    const std::string name =
        std::to_string(4 + i % 20) + "x" + std::to_string(3 + i % 15) + " Print " + std::to_string(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.GetProductIdByMediumName(name));
}
BENCHMARK(BM_FindByMediumName)->Arg(5000)->Arg(100000);

// The catalogue file on disk, read through the text-mode file as the program
// opens it. The file is written once per size into the temporary folder
// (bench/csv_speed.sh times Python's csv module on the same file).
std::string CatalogueFileName(int products)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/qm_bench_catalogue_" + std::to_string(products) + ".csv";
}

std::string CatalogueFilePath(int products)
{
    const std::string path = CatalogueFileName(products);
    std::string text;
    for (char c : GeneratedCatalogue(products)) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    std::ifstream existing(path, std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (old != text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    return path;
}

std::size_t ReadCatalogueFile(const std::string& path, ProductCatalog& catalogue)
{
    TextInputFile in(path);
    ReadCatalogue(catalogue, in);
    return catalogue.GetProducts().size();
}

std::size_t ReadCatalogueFile(const std::string& path)
{
    ProductCatalog catalogue;
    return ReadCatalogueFile(path, catalogue);
}

// Each timed read goes into a fresh catalogue, as at start-up; freeing the
// one before is not timed (the program keeps its catalogue to the end).
void TimeFileReads(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        auto catalogue = std::make_unique<ProductCatalog>();
        benchmark::DoNotOptimize(ReadCatalogueFile(path, *catalogue));
        state.PauseTiming();
        catalogue.reset();
        state.ResumeTiming();
    }
    const auto bytes = static_cast<std::int64_t>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

// The steady read: the file read again and again in one process.
void BM_ReadCatalogueFile(benchmark::State& state)
{
    const std::string path = CatalogueFilePath(static_cast<int>(state.range(0)));
    if (ReadCatalogueFile(path) != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the catalogue file did not read whole");
    TimeFileReads(state, path);
}
BENCHMARK(BM_ReadCatalogueFile)->Arg(500)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first read in a process, the one a user waits for at start-up: run it
// alone (--benchmark_filter=BM_ReadCatalogueFileFirst) for a fresh process.
// The file is made in a child process: making its text here would leave
// this process's heap with memory the read then takes ready-made, which the
// program's does not have at start-up.
void BM_ReadCatalogueFileFirst(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    const pid_t child = fork();
    if (child == 0) {
        CatalogueFilePath(products);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("the catalogue file could not be made");
        return;
    }
    TimeFileReads(state, CatalogueFileName(products));
}
BENCHMARK(BM_ReadCatalogueFileFirst)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
