// The pack editor against a large lab's catalogue, on the headless backend:
// opening it on a full pack, choosing a product in a row and typing a
// quantity (each runs the editor's recalculation of the lab's charge).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GeneratedCatalogue.h"
#include "app/CodeGenerator.h"
#include "model/PackDetails.h"
#include "model/ProductCatalog.h"
#include "platform/headless/HeadlessUi.h"
#include "res/CodeGeneratorTemplate.h"

namespace {

void LoadCatalogue(int products)
{
    static int loaded = 0;
    if (loaded != products) {
        theProductCatalog = ProductCatalog();
        ReadCatalogue(theProductCatalog, GeneratedCatalogue(products));
        loaded = products;
    }
}

// A pack of ten lines spread over the catalogue.
PackDetails TenLinePack(int products)
{
    PackDetails pack;
    pack.SetDescription("Family portraits");
    pack.SetPrice(Money(2500));
    for (int row = 0; row < CodeGenerator::RowCount; ++row) {
        std::int32_t id = 1 + (row * 7919 + 11) % products;
        if (id == CombiProductId) ++id;
        // Discontinued products are not offered by the lists.
        while (theProductCatalog.FindProduct(static_cast<std::uint32_t>(id))->IsDiscontinued()) ++id;
        pack.AddItem(PackItem(false, id, 1 + static_cast<std::uint32_t>(row % 3), false));
    }
    return pack;
}

void BM_OpenEditor(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    LoadCatalogue(products);
    PackDetails pack = TenLinePack(products);
    HeadlessUi ui;
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        auto d = ui.Open(editor);
        benchmark::DoNotOptimize(d.Text(IDC_PACK_LAB_CHARGE));
    }
}
BENCHMARK(BM_OpenEditor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditorChooseProduct(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    LoadCatalogue(products);
    PackDetails pack = TenLinePack(products);
    HeadlessUi ui;
    CodeGenerator editor(&pack, 2, 1, 0.0);
    auto d = ui.Open(editor);
    const int list = ProductRowControls[0].product;
    const int count = static_cast<int>(d.Entries(list).size());
    int step = 0;
    for (auto _ : state) {
        d.Select(list, (step++ * 104729 + 17) % count);
        benchmark::DoNotOptimize(d.Text(IDC_PACK_LAB_CHARGE));
    }
}
BENCHMARK(BM_EditorChooseProduct)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditorTypeQuantity(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    LoadCatalogue(products);
    PackDetails pack = TenLinePack(products);
    HeadlessUi ui;
    CodeGenerator editor(&pack, 2, 1, 0.0);
    auto d = ui.Open(editor);
    const int quantity = ProductRowControls[3].quantity;
    int step = 0;
    for (auto _ : state) {
        d.Type(quantity, std::to_string(1 + step++ % 9));
        benchmark::DoNotOptimize(d.Text(IDC_PACK_LAB_CHARGE));
    }
}
BENCHMARK(BM_EditorTypeQuantity)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
