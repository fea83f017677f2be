#pragma once
// A thread for work that runs beside the program's main thread.

#include <functional>
#include <thread>

// Starts work on a thread that takes no signals: they keep going to the main
// thread, whose handlers expect to run there, and the work's system calls
// (reading a file) are never cut short by them.
std::thread StartBackgroundThread(std::function<void()> work);
