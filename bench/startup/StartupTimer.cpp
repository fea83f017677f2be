// Starts a program and measures the time until the first frame is drawn in a
// top-level window whose title begins with the given text; then counts the
// program's wake-ups (voluntary context switches) while it sits idle, ends it
// with SIGTERM and waits for it (bench/startup.sh).
//
//   qm_startup_timer TITLE_PREFIX IDLE_SECONDS PROGRAM [ARGS...]
//   prints: "<ms to the first frame> <wake-ups while idle> <exit status> <ms to the map>
//            <ms of the program's CPU time to the first frame>"
//
// The CPU time (the kernel's account of the program's time on a processor)
// varies less than the wall-clock time on a busy machine, but leaves out
// what the program waited for: the X server, the disk.
//
// The first frame is the first drawing into the window after it is mapped,
// as the X server's damage reports on the root window show it (they cover
// every window on the screen, and are asked for before the program starts,
// so that none can be missed). A window whose background the server paints
// itself when it is mapped would count that painting as its first frame:
// FLTK's double-buffered windows, the program's and the bare window's alike,
// have none, and the first drawing is the program's own.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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

using Clock = std::chrono::steady_clock;

// The program's time on a processor so far, in milliseconds; -1 if unknown.
double CpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (!(schedstat >> ns))
        return -1;
    return static_cast<double>(ns) / 1e6;
}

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

// Where a top-level window stands on the root window.
struct Area
{
    int x = 0, y = 0, w = 0, h = 0;
    bool Meets(const XRectangle& r) const
    {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no damage reports\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);
    // Whatever was drawn before the program starts is not its.
    XEvent ignored;
    while (XPending(display))
        XNextEvent(display, &ignored);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double mappedMs = -1;
    double drawnMs = -1;
    double cpuMs = -1;
    Window window = 0;
    Area area;
    const int fd = ConnectionNumber(display);
    while (drawnMs < 0) {
        while (XPending(display) && drawnMs < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !window && TitleBegins(display, event.xmap.window, prefix)) {
                mappedMs = MsSince(start);
                window = event.xmap.window;
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, window, &attributes))
                    area = Area{attributes.x, attributes.y, attributes.width, attributes.height};
            } else if (event.type == ConfigureNotify && window && event.xconfigure.window == window) {
                area = Area{event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height};
            } else if (event.type == damageEvent + XDamageNotify && window) {
                if (area.Meets(reinterpret_cast<const XDamageNotifyEvent&>(event).area)) {
                    drawnMs = MsSince(start);
                    cpuMs = CpuMs(child);
                }
            }
        }
        if (drawnMs >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window was drawn\n");
            return 1;
        }
        if (MsSince(start) > 60000) {
            std::fprintf(stderr, "no window drawn in a minute\n");
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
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
    std::printf("%.1f %ld %d %.1f %.1f\n", drawnMs, after - before,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), mappedMs, cpuMs);
    XCloseDisplay(display);
    return 0;
}
