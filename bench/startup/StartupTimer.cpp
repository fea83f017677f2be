// Starts a program and measures the time until a top-level window whose title
// begins with the given text is mapped; then counts the program's wake-ups
// (voluntary context switches) while it sits idle, ends it with SIGTERM and
// waits for it (bench/startup.sh).
//
//   qm_startup_timer TITLE_PREFIX IDLE_SECONDS PROGRAM [ARGS...]
//   prints: "<milliseconds to the window> <wake-ups while idle> <exit status>"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long VoluntarySwitches(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::atol(line.c_str() + 24);
    return -1;
}

bool TitleBegins(Display* display, Window window, const char* prefix)
{
    char* name = nullptr;
    bool match = false;
    if (XFetchName(display, window, &name) && name) {
        match = std::strncmp(name, prefix, std::strlen(prefix)) == 0;
        XFree(name);
    }
    return match;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE_PREFIX IDLE_SECONDS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* prefix = argv[1];
    const double idleSeconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double shownMs = -1;
    const int fd = ConnectionNumber(display);
    while (shownMs < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && TitleBegins(display, event.xmap.window, prefix)) {
                shownMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        if (shownMs >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window showed\n");
            return 1;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval timeout{0, 100000};
        select(fd + 1, &read, nullptr, nullptr, &timeout);
    }

    // Let the first drawing settle, then count wake-ups while nothing happens.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long before = VoluntarySwitches(child);
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const long after = VoluntarySwitches(child);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::printf("%.1f %ld %d\n", shownMs, after - before,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    XCloseDisplay(display);
    return 0;
}
