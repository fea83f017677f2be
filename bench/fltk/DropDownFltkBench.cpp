// The pack editor's product drop-down in real windows (FLTK; needs a display,
// e.g. under Xvfb), against catalogues of 5,000 and 100,000 products: a click
// that opens the list, five notches of the wheel, and Enter that chooses the
// entry, each timed from the event until what it changed has been drawn and
// the X server has done the drawing. Every step must have done what it is
// for (the list open, scrolled, the entry chosen), or the case fails.
// Skipped without DISPLAY.

#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <cstdlib>

#include "bench/GeneratedCatalogue.h"
#include "bench/TenLinePack.h"
#include "app/CodeGenerator.h"
#include "model/PackDetails.h"
#include "model/ProductCatalog.h"
#include "platform/fltk/FltkDropDown.h"
#include "res/CodeGeneratorTemplate.h"
#include "bench/fltk/FltkBench.h" // last: it brings X11's macros

namespace {

enum class Action
{
    Open,
    Wheel,
    Choose
};
constexpr int actionCount = 3;

// Open, wheel, choose, over and over; only the measured action is timed.
struct DropDownRun
{
    CDialog* editor = nullptr;
    Action measured = Action::Open;
    int step = 0;
    int wanted = 0;
    int done = 0;
    double total = 0;
    std::chrono::steady_clock::time_point started;
    int topBefore = -1;      // the list's first row in sight before the wheel
    int selectedBefore = -1; // the entry Enter is to choose
    const char* failure = nullptr;
};

WindowState& ProductList(const DropDownRun& run)
{
    return *run.editor->FindControl(ProductRowControls[0].product);
}

// What the step just done should have changed; null when it did.
const char* StepFailure(const DropDownRun& run, Action action)
{
    fltkui::DropDownPopup* popup = fltkui::OpenDropDown();
    switch (action) {
    case Action::Open: return popup && popup->IsOpen() ? nullptr : "the click opened no list";
    case Action::Wheel:
        if (!popup)
            return "the list closed under the wheel";
        return popup->TopRow() != run.topBefore ? nullptr : "the wheel scrolled nothing";
    case Action::Choose:
        if (popup)
            return "Enter left the list open";
        return ProductList(run).curSel == run.selectedBefore ? nullptr : "Enter chose another entry";
    }
    return nullptr;
}

void Act(void* data);

void Measured(void* data)
{
    auto* run = static_cast<DropDownRun*>(data);
    DrawnNow();
    const auto action = static_cast<Action>((run->step - 1) % actionCount);
    if (action == run->measured) {
        run->total += std::chrono::duration<double>(std::chrono::steady_clock::now() - run->started).count();
        ++run->done;
    }
    run->failure = StepFailure(*run, action);
    if (run->done >= run->wanted || run->failure) {
        fltkui::CloseOpenDropDown();
        run->editor->EndDialog(IDCANCEL);
        return;
    }
    Fl::add_timeout(0.0, Act, run);
}

void Send(int event, Fl_Window* window, int x, int y)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON1;
    Fl::e_is_click = 1;
    Fl::handle(event, window);
    Fl::e_state = 0;
}

void Act(void* data)
{
    auto* run = static_cast<DropDownRun*>(data);
    const auto action = static_cast<Action>(run->step++ % actionCount);
    SettledNow();
    fltkui::DropDownPopup* popup = fltkui::OpenDropDown();
    run->topBefore = popup ? popup->TopRow() : -1;
    run->selectedBefore = popup ? popup->Selected() : -1;
    run->started = std::chrono::steady_clock::now();
    switch (action) {
    case Action::Open: {
        auto* list = static_cast<Fl_Widget*>(run->editor->FindControl(ProductRowControls[0].product)->backendData);
        Send(FL_PUSH, list->window(), list->x() + list->w() / 2, list->y() + list->h() / 2);
        Send(FL_RELEASE, list->window(), list->x() + list->w() / 2, list->y() + list->h() / 2);
        break;
    }
    case Action::Wheel:
        if (popup) {
            Fl::e_x = popup->w() / 2;
            Fl::e_y = popup->h() / 2;
            Fl::e_x_root = popup->x() + Fl::e_x;
            Fl::e_y_root = popup->y() + Fl::e_y;
            Fl::e_dy = 5;
            Fl::handle(FL_MOUSEWHEEL, popup);
        }
        break;
    case Action::Choose:
        Fl::e_keysym = FL_Enter;
        Fl::e_state = 0;
        Fl::e_text = const_cast<char*>("\r");
        Fl::e_length = 1;
        Fl::handle(FL_KEYBOARD, Fl::modal());
        break;
    }
    Fl::add_timeout(0.0, Measured, run);
}

void RunDropDown(benchmark::State& state, Action measured)
{
    if (!FltkBackendReady(state))
        return;
    const int products = static_cast<int>(state.range(0));
    LoadGlobalCatalogue(products);
    PackDetails pack = TenLinePack(products);
    DropDownRun run;
    run.measured = measured;
    run.wanted = 20;
    for (auto _ : state) {
        CodeGenerator editor(&pack, 2, 1, 0.0);
        run.editor = &editor;
        run.step = 0;
        run.done = 0;
        run.total = 0;
        run.failure = nullptr;
        Fl::add_timeout(0.0, Act, &run);
        editor.DoModal();
        if (run.failure) {
            state.SkipWithError(run.failure);
            break;
        }
        state.SetIterationTime(run.total / run.wanted);
    }
}

void BM_DropDownOpenFltk(benchmark::State& state)
{
    RunDropDown(state, Action::Open);
}
BENCHMARK(BM_DropDownOpenFltk)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_DropDownWheelFltk(benchmark::State& state)
{
    RunDropDown(state, Action::Wheel);
}
BENCHMARK(BM_DropDownWheelFltk)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_DropDownChooseFltk(benchmark::State& state)
{
    RunDropDown(state, Action::Choose);
}
BENCHMARK(BM_DropDownChooseFltk)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
