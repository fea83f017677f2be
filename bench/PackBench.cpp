// The pack set against a large lab's catalogue: reading and writing a full
// pack-template file, and the refresh of the lab's charge of every pack that
// the main dialog runs after each change.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "GeneratedCatalogue.h"
#include "model/LabCharge.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "tests/model/PackTemplateText.h"

namespace {

constexpr int CatalogueProducts = 10000;


// A full set: 33 packs of nine product lines spread over the catalogue and a
// combination line naming the pack before.
PacksCollection FullSet(int products = CatalogueProducts)
{
    PacksCollection set;
    set.SetMountType(2);
    for (uint32_t p = 0; p < PacksCollection::MaxPacks; ++p)
    {
        auto pack = std::make_shared<PackDetails>();
        pack->SetDescription("Pack " + std::to_string(p + 1) + " with a longer description");
        pack->SetShortDescription("P" + std::to_string(p + 1));
        pack->SetPrice(Money(static_cast<int32_t>(1000 + 137 * p)));
        for (uint32_t l = 0; l < 9; ++l)
        {
            const int32_t product = 1 + static_cast<int32_t>((p * 9 + l) * 293 % static_cast<uint32_t>(products));
            pack->AddItem(PackItem(l % 4 == 3, product == CombiProductId ? 33 : product, 1 + l % 3, l % 2 == 0));
        }
        pack->AddItem(PackItem(false, CombiProductId, (p + PacksCollection::MaxPacks - 1) % PacksCollection::MaxPacks,
                               true));
        set.AddPack(pack);
    }
    return set;
}

void BM_WritePackTemplate(benchmark::State& state)
{
    LoadGlobalCatalogue(CatalogueProducts);
    const PacksCollection set = FullSet();
    std::size_t written = 0;
    for (auto _ : state)
    {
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
    for (auto _ : state)
    {
        PacksCollection set;
        pack_test::ReadSetText(set, bytes);
        benchmark::DoNotOptimize(set.GetPackCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadPackTemplate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The main dialog's refresh: every pack's charge, less a client discount,
// plus VAT.
void BM_RefreshPackCharges(benchmark::State& state)
{
    LoadGlobalCatalogue(CatalogueProducts);
    const PacksCollection set = FullSet();
    for (auto _ : state)
    {
        for (uint32_t p = 0; p < set.GetPackCount(); ++p)
        {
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
