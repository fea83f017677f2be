// The pack set in the model, against catalogues of 5,000 and 100,000
// products: reading and writing a full pack-template file, and the refresh of
// the lab's charge of every pack that the main dialog runs after each change.
// MainWindowBench.cpp opens the same file in the main window.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "FullSet.h"
#include "GeneratedCatalogue.h"
#include "model/LabCharge.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "tests/model/PackTemplateText.h"

namespace {

// Ten times a large lab's catalogue.
constexpr int CatalogueProducts = 5000;

void BM_WritePackTemplate(benchmark::State& state)
{
    LoadGlobalCatalogue(CatalogueProducts);
    const PacksCollection set = FullSet(CatalogueProducts);
    std::size_t written = 0;
    for (auto _ : state) {
        written = pack_test::WriteSetBytes(set).size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
    state.counters["file_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_WritePackTemplate)->Unit(benchmark::kMicrosecond);

// Opening a full set against a catalogue of range(0) products.
void BM_ReadPackTemplate(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    const std::string bytes = pack_test::WriteSetBytes(FullSet(products));
    {
        PacksCollection check;
        pack_test::ReadSetText(check, bytes);
        if (check.GetPackCount() != PacksCollection::MaxPacks || pack_test::WriteSetBytes(check) != bytes)
            state.SkipWithError("the pack template did not read back whole");
    }
    for (auto _ : state) {
        PacksCollection set;
        pack_test::ReadSetText(set, bytes);
        benchmark::DoNotOptimize(set.GetPackCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadPackTemplate)->Arg(5000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The main dialog's refresh: every pack's charge, less a client discount,
// plus VAT.
void BM_RefreshPackCharges(benchmark::State& state)
{
    LoadGlobalCatalogue(CatalogueProducts);
    const PacksCollection set = FullSet(CatalogueProducts);
    for (auto _ : state) {
        for (uint32_t p = 0; p < set.GetPackCount(); ++p) {
            Money charge = ComputePackCharge(set, p);
            charge -= PercentageOf(charge, 12.5);
            charge += PercentageOf(charge, theProductCatalog.GetVatRate());
            std::string text = charge.ToString(true);
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["packs"] = static_cast<double>(set.GetPackCount());
}
BENCHMARK(BM_RefreshPackCharges)->Unit(benchmark::kMicrosecond);

} // namespace
