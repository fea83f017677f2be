// Opening a full pack template in the main window in real windows (FLTK;
// needs a display, e.g. under Xvfb), against catalogues of 5,000 and 100,000
// products: the file dropped on the window, timed until the pack list and
// the 33 pack rows show the set and are drawn. Before each drop, untimed, New
// empties the window, so that every drop must fill it again or the case
// fails. Skipped without DISPLAY.

#include <benchmark/benchmark.h>

#include <FL/Fl.H>

#include <chrono>
#include <string>

#include "bench/MainWindowFolder.h"
#include "app/QuillmarkDlg.h"
#include "model/PacksCollection.h"
#include "res/Resource.h"
#include "bench/fltk/FltkBench.h" // last: it brings X11's macros

namespace {

struct OpenRun
{
    CQuillmarkDlg* window = nullptr;
    std::string path;
    std::chrono::steady_clock::time_point started;
    double total = 0;
    int done = 0;
    int wanted = 0;
    const char* failure = nullptr;
};

void Open(void* data);

void Opened(void* data)
{
    auto* run = static_cast<OpenRun*>(data);
    DrawnNow();
    run->total += std::chrono::duration<double>(std::chrono::steady_clock::now() - run->started).count();
    if (run->window->FindControl(IDC_PACK_LIST)->rows.size() != PacksCollection::MaxPacks)
        run->failure = "the template did not open whole";
    if (++run->done >= run->wanted || run->failure) {
        run->window->EndDialog(IDCANCEL);
        return;
    }
    Fl::add_timeout(0.0, Open, run);
}

void Open(void* data)
{
    auto* run = static_cast<OpenRun*>(data);
    run->window->UserClick(IDC_NEW); // refused while the window is empty
    if (!run->window->FindControl(IDC_PACK_LIST)->rows.empty()) {
        run->failure = "New left packs in the list";
        run->window->EndDialog(IDCANCEL);
        return;
    }
    SettledNow();
    run->started = std::chrono::steady_clock::now();
    if (!run->window->UserDropFiles({run->path}))
        run->failure = "the drop was refused";
    Fl::add_timeout(0.0, Opened, run);
}

void BM_MainWindowOpenTemplateFltk(benchmark::State& state)
{
    if (!FltkBackendReady(state))
        return;
    const int products = static_cast<int>(state.range(0));
    MainWindowFolder folder(products);
    OpenRun run;
    run.path = folder.TemplatePath();
    run.wanted = 20;
    for (auto _ : state) {
        CQuillmarkDlg window;
        run.window = &window;
        run.total = 0;
        run.done = 0;
        Fl::add_timeout(0.0, Open, &run);
        window.DoModal();
        if (run.failure) {
            state.SkipWithError(run.failure);
            break;
        }
        state.SetIterationTime(run.total / run.wanted);
    }
}
BENCHMARK(BM_MainWindowOpenTemplateFltk)
    ->Arg(5000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
