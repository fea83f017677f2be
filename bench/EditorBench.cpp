// The pack editor against a large lab's catalogue, on the headless backend:
// opening it on a full pack, choosing a product in a row and typing a
// quantity (each runs the editor's recalculation of the lab's charge).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GeneratedCatalogue.h"
#include "TenLinePack.h"
#include "app/CodeGenerator.h"
#include "model/PackDetails.h"
#include "platform/headless/HeadlessUi.h"
#include "res/CodeGeneratorTemplate.h"

namespace {

void BM_OpenEditor(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    HeadlessUi ui;
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        auto d = ui.Open(editor);
        benchmark::DoNotOptimize(d.Text(IDC_PACK_LAB_CHARGE));
    }
}
BENCHMARK(BM_OpenEditor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One user action per iteration in an editor open on a ten-line pack;
// makeAction, given the open editor, returns the action for a step number.
template <class MakeAction>
void TimeEditorAction(benchmark::State& state, MakeAction makeAction)
{
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    HeadlessUi ui;
    CodeGenerator editor(&pack, 2, 1, 0.0);
    auto d = ui.Open(editor);
    auto act = makeAction(d);
    int step = 0;
    for (auto _ : state) {
        act(step++);
        benchmark::DoNotOptimize(d.Text(IDC_PACK_LAB_CHARGE));
    }
}

void BM_EditorChooseProduct(benchmark::State& state)
{
    TimeEditorAction(state, [](DialogSession& d) {
        const int list = ProductRowControls[0].product;
        const int count = static_cast<int>(d.Entries(list).size());
        return [&d, list, count](int step) { d.Select(list, (step * 104729 + 17) % count); };
    });
}
BENCHMARK(BM_EditorChooseProduct)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditorTypeQuantity(benchmark::State& state)
{
    TimeEditorAction(state, [](DialogSession& d) {
        const int quantity = ProductRowControls[3].quantity;
        return [&d, quantity](int step) { d.Type(quantity, std::to_string(1 + step % 9)); };
    });
}
BENCHMARK(BM_EditorTypeQuantity)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
