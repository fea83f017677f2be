// Opening a full pack template in the main window on the headless backend,
// against catalogues of 5,000 and 100,000 products: the file dropped on the
// window as a user drops it, which reads the set, remembers the path in the
// settings file and refreshes the pack list, the 33 pack rows with their
// lab charges and the buttons; New empties the window, untimed, before each
// drop, which must fill it again. The window's drawing is left out; the case in
// bench/fltk times the same until it is drawn. The settings write alone is
// timed too: the file is replaced and flushed to the disk, so its time is
// the disk's and varies with what else the machine writes.

#include <benchmark/benchmark.h>

#include <string>

#include "MainWindowFolder.h"
#include "app/QuillmarkDlg.h"
#include "app/ProgramSettings.h"
#include "model/PacksCollection.h"
#include "platform/headless/HeadlessUi.h"
#include "res/Resource.h"

namespace {

void BM_MainWindowOpenTemplate(benchmark::State& state)
{
    const int products = static_cast<int>(state.range(0));
    MainWindowFolder folder(products);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    for (auto _ : state) {
        // Every drop starts from an empty window and must fill it.
        state.PauseTiming();
        if (d.IsEnabled(IDC_NEW)) // not while the window is empty
            d.Click(IDC_NEW);
        const bool emptied = d.RowCount(IDC_PACK_LIST) == 0;
        state.ResumeTiming();
        d.Drop({folder.TemplatePath()});
        if (!emptied || d.RowCount(IDC_PACK_LIST) != static_cast<int>(PacksCollection::MaxPacks)) {
            state.SkipWithError(emptied ? "the template did not open whole" : "New left packs in the list");
            break;
        }
    }
}
BENCHMARK(BM_MainWindowOpenTemplate)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Remembering the template's path, as every open does: the same path again
// (Arg 0: a file opened again, which leaves the settings file as it is), or
// another path each time (Arg 1: the settings file replaced each time).
void BM_RememberTemplatePath(benchmark::State& state)
{
    MainWindowFolder folder(5000);
    const std::string paths[] = {folder.TemplatePath(), folder.TemplatePath() + ".csv"};
    const bool alternate = state.range(0) != 0;
    long long step = 0;
    for (auto _ : state)
        ProgramSettings::SetPackTemplate(paths[alternate ? step++ % 2 : 0]);
    if (ProgramSettings::PackTemplate() != paths[alternate ? (step + 1) % 2 : 0])
        state.SkipWithError("the path was not stored");
}
BENCHMARK(BM_RememberTemplatePath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
