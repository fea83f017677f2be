#pragma once
// The real backend: one FLTK window per modal dialog, built from the dialog's
// template, mirroring the model of its controls; every FLTK event enters
// through the dialog's User... entry points, as the headless driver's do.
//
//   int main(int argc, char** argv)
//   {
//       InstallFltkBackend(argc, argv);
//       return AfxWinMain(theApp);
//   }

#include "platform/framework/Backend.h"

// Opens the display and makes the FLTK backend the backend for the rest of
// the process; the dialog font and the dialog-unit scale are found when the
// first window needs them. Call once,
// before the first dialog or message box. argv may be null (the display
// comes from DISPLAY).
//
// SIGTERM then closes the active dialog as its close box would, so that a
// session that ends the program lets it end normally.
//
// With QM_FLTK_CHECK_TEXTS=1 in the environment, every label whose text does
// not fit its control is reported on stderr ("text does not fit: ...").
void InstallFltkBackend(int argc, char** argv);
