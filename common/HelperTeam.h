#pragma once
// A few helper threads kept for the length of one piece of work that has
// several parallel steps, so that the threads are started only once; like
// every thread beside the main one they take no signals. Between
// steps a helper first watches for the next one for a moment (waking a
// sleeping thread costs more than a step's gap), then sleeps; the threads
// end with the team (which waits until they have left it, not for the
// system to end them). A helper may also be set aside for a last chore that
// runs beside the steps that follow on the others, and is waited for.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class HelperTeam {
public:
    // Starts up to helpers threads (fewer when the system refuses more).
    explicit HelperTeam(unsigned helpers);
    // Waits for the step that runs, then ends the threads.
    ~HelperTeam();
    HelperTeam(const HelperTeam&) = delete;
    HelperTeam& operator=(const HelperTeam&) = delete;

    // The helpers that take part in steps.
    unsigned Size() const { return active_.load(); }
    // The threads a parallel piece of work uses in all, its caller's
    // included: wanted, or when that is 0 the hardware threads, at most 8.
    static unsigned Threads(unsigned wanted)
    {
        return wanted ? wanted : std::min(std::max(std::thread::hardware_concurrency(), 1u), 8u);
    }
    // Runs step once on every helper thread and returns at once. The step
    // before must have been waited for; a step must not throw.
    void Start(std::function<void()> step);
    // Waits until every helper has finished the step started last.
    void Wait();
    // Sets a helper aside, which runs chore and then ends, beside the
    // steps that follow on the others (one fewer); the team's end waits for
    // it. The step before must have been waited for; false, and nothing
    // run, when there is no helper left or the team was released.
    bool Aside(std::function<void()> chore);
    // Waits for the step that runs and lets the threads end, without
    // waiting for them to end (the destructor does); no step may follow.
    void Release();

    // Watches until done() holds, for a moment at most; answers done().
    template <class Done>
    static bool WatchBriefly(const Done& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        for (unsigned i = 0;; ++i) {
            if (done())
                return true;
            if (i % 64 == 63 && std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::yield();
        }
    }

private:
    void Run(unsigned index);

    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void()> step_;           // set before started_ moves on
    std::atomic<std::uint64_t> started_{0}; // steps started
    std::atomic<unsigned> running_{0};      // helpers in the step started last
    std::atomic<bool> ending_{false};
    std::atomic<unsigned> active_{0};       // helpers [0, active_) take part in steps
    std::atomic<unsigned> looping_{0};      // helpers that take part and have not yet left
    std::vector<std::function<void()>> chores_; // of the helpers set aside, set before active_ moves
    std::vector<std::thread> threads_;
};
