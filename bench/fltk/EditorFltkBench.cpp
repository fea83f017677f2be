// The pack editor against a large lab's catalogue in real windows (FLTK; needs
// a display, e.g. under Xvfb): opening it on a full pack until its window is
// drawn, and choosing a product or typing a quantity until the widgets show the
// change. Skipped without DISPLAY.

#include <benchmark/benchmark.h>

#include <FL/Fl.H>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/GeneratedCatalogue.h"
#include "bench/TenLinePack.h"
#include "app/CodeGenerator.h"
#include "model/PackDetails.h"
#include "model/ProductCatalog.h"
#include "res/CodeGeneratorTemplate.h"
#include "bench/fltk/FltkBench.h"   // last: it brings X11's macros

namespace {

void EndEditor(void* dialog)
{
    DrawnNow();
    static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
}

// From DoModal until the window is up and drawn.
void BM_OpenEditorFltk(benchmark::State& state)
{
    if (!FltkBackendReady(state)) return;
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        Fl::add_timeout(0.0, EndEditor, &editor);
        editor.DoModal();
    }
}
BENCHMARK(BM_OpenEditorFltk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One user action per turn of the loop, timed from the action until the
// widgets have been brought up to date and drawn.
struct ActionRun {
    CDialog* editor = nullptr;
    benchmark::State* state = nullptr;
    bool choose = true;
    int step = 0;
    int count = 0;
    std::chrono::steady_clock::time_point started;
    double total = 0;
    int done = 0;
    int wanted = 0;
};

void Act(void* data);

void Measured(void* data)
{
    auto* run = static_cast<ActionRun*>(data);
    DrawnNow();
    run->total += std::chrono::duration<double>(std::chrono::steady_clock::now() - run->started).count();
    if (++run->done >= run->wanted) {
        run->editor->EndDialog(IDCANCEL);
        return;
    }
    Fl::add_timeout(0.0, Act, run);
}

void Act(void* data)
{
    auto* run = static_cast<ActionRun*>(data);
    ++run->step;
    run->started = std::chrono::steady_clock::now();
    if (run->choose)
        run->editor->UserSelect(ProductRowControls[0].product, (run->step * 104729 + 17) % run->count);
    else
        run->editor->UserSetText(ProductRowControls[3].quantity, std::to_string(1 + run->step % 9));
    Fl::add_timeout(0.0, Measured, run);
}

void RunActions(benchmark::State& state, bool choose)
{
    if (!FltkBackendReady(state)) return;
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    ActionRun run;
    run.choose = choose;
    run.wanted = 20;
    for (const auto& entry : theProductCatalog.GetProducts())
        if (!entry.second->IsDiscontinued()) ++run.count;
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        run.editor = &editor;
        run.total = 0;
        run.done = 0;
        Fl::add_timeout(0.0, Act, &run);
        editor.DoModal();
        state.SetIterationTime(run.total / run.wanted);
    }
}

void BM_EditorChooseProductFltk(benchmark::State& state) { RunActions(state, true); }
BENCHMARK(BM_EditorChooseProductFltk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_EditorTypeQuantityFltk(benchmark::State& state) { RunActions(state, false); }
BENCHMARK(BM_EditorTypeQuantityFltk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
