// The pack editor in real windows (FLTK; needs a display, e.g. under Xvfb),
// against catalogues of 5,000 and 100,000 products: opening it on a full
// pack until its window is drawn, and choosing a product or typing a
// quantity until the widgets show the change and are drawn. Skipped without
// DISPLAY.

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
#include "bench/fltk/FltkBench.h" // last: it brings X11's macros

namespace {

void EndEditor(void* dialog)
{
    SettledNow();
    static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
}

// From DoModal until the window is up and drawn.
void BM_OpenEditorFltk(benchmark::State& state)
{
    if (!FltkBackendReady(state))
        return;
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        Fl::add_timeout(0.0, EndEditor, &editor);
        editor.DoModal();
    }
}
BENCHMARK(BM_OpenEditorFltk)->Arg(500)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One user action per turn of the loop, timed from the action until the
// widgets have been brought up to date and drawn.
struct ActionRun
{
    CDialog* editor = nullptr;
    benchmark::State* state = nullptr;
    bool choose = true;
    long long step = 0;
    bool failed = false;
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
    SettledNow();
    run->started = std::chrono::steady_clock::now();
    // Each step chooses another product or types another quantity.
    bool done = false;
    if (run->choose) {
        const int list = ProductRowControls[0].product;
        const WindowState* control = run->editor->FindControl(list);
        const int entry = ChosenEntry(run->step, static_cast<int>(control->entries.size()));
        done = run->editor->UserSelect(list, entry) && control->curSel == entry;
    } else {
        done = run->editor->UserSetText(ProductRowControls[3].quantity, std::to_string(1 + run->step % 9));
    }
    if (!done)
        run->failed = true;
    Fl::add_timeout(0.0, Measured, run);
}

void RunActions(benchmark::State& state, bool choose)
{
    if (!FltkBackendReady(state))
        return;
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    ActionRun run;
    run.choose = choose;
    run.wanted = 20;
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        run.editor = &editor;
        run.total = 0;
        run.done = 0;
        Fl::add_timeout(0.0, Act, &run);
        editor.DoModal();
        if (run.failed) {
            state.SkipWithError("an action did not take effect");
            break;
        }
        state.SetIterationTime(run.total / run.wanted);
    }
}

void BM_EditorChooseProductFltk(benchmark::State& state)
{
    RunActions(state, true);
}
BENCHMARK(BM_EditorChooseProductFltk)
    ->Arg(5000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_EditorTypeQuantityFltk(benchmark::State& state)
{
    RunActions(state, false);
}
BENCHMARK(BM_EditorTypeQuantityFltk)
    ->Arg(5000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
