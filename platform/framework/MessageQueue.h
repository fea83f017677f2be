#pragma once
// The calling thread's message queue: the events that wait for the program
// (what the user did, redraws, timers), taken and handled one at a time.
//
// A message stands for one event of the backend; dispatching it runs the
// event, which may run a handler of a dialog (re-entrantly, when the caller
// is itself inside a handler). The headless backend's queue holds actions a
// test queued (HeadlessUi::QueueEvent); the FLTK backend's is FLTK's own.

#include "platform/framework/WinTypes.h"

#include <functional>

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
    std::function<void()> event; // the backend's event, run by DispatchMessage
};

// Whether a message waits (window and message range are not narrowed
// here: every message matches). With PM_REMOVE it is taken into msg.
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// Takes the next message, waiting for one; FALSE when none can come.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
// Keys need no translation into characters here; TRUE when msg holds a message.
BOOL TranslateMessage(const MSG* msg);
// Runs the message's event.
LRESULT DispatchMessage(const MSG* msg);
