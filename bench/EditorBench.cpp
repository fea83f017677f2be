// The pack editor on the headless backend, against catalogues of 5,000
// products (ten times a large lab's) and 100,000: opening it on a full pack,
// choosing a product in a row and typing a quantity (each runs the editor's
// recalculation of the lab's charge). The window's drawing is left out; the
// cases in bench/fltk time the same actions until they are drawn.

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
BENCHMARK(BM_OpenEditor)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One user action per iteration in an editor open on a ten-line pack;
// makeAction, given the open editor, returns the action for a step number,
// which answers whether the action did what it should.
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
    long long step = 0;
    for (auto _ : state) {
        if (!act(step++)) {
            state.SkipWithError("the action did not take effect");
            break;
        }
        benchmark::DoNotOptimize(d.Text(IDC_PACK_LAB_CHARGE));
    }
}

void BM_EditorChooseProduct(benchmark::State& state)
{
    TimeEditorAction(state, [](DialogSession& d) {
        const int list = ProductRowControls[0].product;
        const int count = static_cast<int>(d.Entries(list).size());
        return [&d, list, count](long long step) {
            // Each step chooses another entry, so that every one changes
            // the row's product.
            const int entry = ChosenEntry(step, count);
            d.Select(list, entry);
            return d.Selection(list) == entry;
        };
    });
}
BENCHMARK(BM_EditorChooseProduct)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditorTypeQuantity(benchmark::State& state)
{
    TimeEditorAction(state, [](DialogSession& d) {
        const int quantity = ProductRowControls[3].quantity;
        return [&d, quantity](long long step) {
            const std::string typed = std::to_string(1 + step % 9);
            d.Type(quantity, typed);
            return d.Text(quantity) == typed;
        };
    });
}
BENCHMARK(BM_EditorTypeQuantity)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
