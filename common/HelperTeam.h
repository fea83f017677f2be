#pragma once
// A few helper threads kept for the length of one piece of work that has
// several parallel steps, so that the threads are started only once. The
// threads wait without waking between steps and end with the team.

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

    unsigned Size() const { return static_cast<unsigned>(threads_.size()); }
    // Runs step once on every helper thread and returns at once. The step
    // before must have been waited for; a step must not throw.
    void Start(std::function<void()> step);
    // Waits until every helper has finished the step started last.
    void Wait();

private:
    void Run();

    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void()> step_;
    std::uint64_t started_ = 0; // steps started
    unsigned running_ = 0;      // helpers in the step started last
    bool ending_ = false;
    std::vector<std::thread> threads_;
};
