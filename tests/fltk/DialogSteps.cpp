#include "DialogSteps.h"

namespace dialog_steps {

namespace {

// The next step, from a timer of no delay: FLTK runs no checks in a loop
// that a check started, but timers in every loop, so a step that opens a
// dialog still has the following steps run in that dialog's loop.
void RunNext(void* data)
{
    auto* s = static_cast<Steps*>(data);
    s->due = false;
    // Something came between the check and this turn: the check asks again.
    if (s->next >= s->steps.size() || !Settled())
        return;
    s->steps[s->next++]();
}

// FLTK runs its checks once per turn of the loop, before it draws and waits.
// When what is left is drawing, which this turn does, the step is asked for
// at the next turn all the same; when an event is awaited (a window's
// mapping), its coming wakes the loop and this check runs again.
void Check(void* data)
{
    auto* s = static_cast<Steps*>(data);
    if (s->due || s->next >= s->steps.size())
        return;
    if (Fl::damage() || Settled()) {
        s->due = true;
        Fl::add_timeout(0.0, RunNext, s);
    }
}

void GiveUp(void* dialog)
{
    ADD_FAILURE() << "the dialog did not end";
    // A dialog opened inside goes first.
    if (CDialog* active = CDialog::ActiveDialog())
        active->EndDialog(IDCANCEL);
    static_cast<CDialog*>(dialog)->EndDialog(-1);
}

} // namespace

INT_PTR RunSteps(CDialog& dialog, Steps& state, std::vector<std::function<void()>> steps)
{
    state.steps = std::move(steps);
    state.next = 0;
    state.due = false;
    Fl::add_check(Check, &state);
    Fl::add_timeout(30.0, GiveUp, &dialog);
    const INT_PTR result = dialog.DoModal();
    Fl::remove_check(Check, &state);
    Fl::remove_timeout(RunNext, &state);
    Fl::remove_timeout(GiveUp, &dialog);
    EXPECT_EQ(state.steps.size(), state.next) << "the dialog ended before every step ran";
    return result;
}

} // namespace dialog_steps
