// Opening a full pack template in the main window on the headless backend,
// against catalogues of 5,000 and 100,000 products: the file dropped on the
// window as a user drops it, which reads the set, remembers the path in the
// settings file and refreshes the pack list, the 33 pack rows with their
// lab charges and the buttons. The window's drawing is left out; the case in
// bench/fltk times the same until it is drawn. The settings write alone is
// timed too: the file is replaced and flushed to the disk, so its time is
// the disk's and varies with what else the machine writes.

#include <benchmark/benchmark.h>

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
        d.Drop({folder.TemplatePath()});
        benchmark::DoNotOptimize(d.RowCount(IDC_PACK_LIST));
    }
    if (d.RowCount(IDC_PACK_LIST) != static_cast<int>(PacksCollection::MaxPacks))
        state.SkipWithError("the template did not open whole");
}
BENCHMARK(BM_MainWindowOpenTemplate)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Remembering the template's path, as every open does.
void BM_RememberTemplatePath(benchmark::State& state)
{
    MainWindowFolder folder(5000);
    for (auto _ : state)
        ProgramSettings::SetPackTemplate(folder.TemplatePath());
    if (ProgramSettings::PackTemplate() != folder.TemplatePath())
        state.SkipWithError("the path was not stored");
}
BENCHMARK(BM_RememberTemplatePath)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
