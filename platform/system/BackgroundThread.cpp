#include "platform/system/BackgroundThread.h"

#include <csignal>
#include <pthread.h>

std::thread StartBackgroundThread(std::function<void()> work)
{
    // A new thread starts with its creator's signal mask: block every signal
    // around the start, then give the caller its own mask back.
    sigset_t all;
    sigset_t callers;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &callers);
    struct Restore {
        sigset_t& mask;
        ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{callers};
    return std::thread(std::move(work));
}
