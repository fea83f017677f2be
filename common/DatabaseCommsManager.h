#pragma once
// The common library's one object for the communications between the
// computers of the lab's database system, each known by a 16-bit computer ID:
// the open connections, the computers' names, queues of texts per computer, a
// usage statistic, a lock, and the worker thread that carries the traffic.
//
// This program only builds it (every record stream reader asks for it first);
// nothing here starts the worker or fills a map or queue.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/Statistics.h"

constexpr std::uint32_t CommsUsageWindowMinutes = 10;
constexpr std::uint32_t CommsLockTimeoutMs = 10000;
constexpr std::uint32_t CommsStopTimeoutMs = 10000;
constexpr int CommsMaxQueueLength = 500;

// Texts of the comms error codes 0 to 14 and of the special commands 0 to 16.
constexpr int CommsErrorCount = 15;
constexpr int SpecialCommandCount = 17;
extern const std::string CommsErrorTexts[CommsErrorCount];
extern const std::string SpecialCommandTexts[SpecialCommandCount];

// Appends the code's decimal digits, " : " and the code's text (nothing after
// " : " for a code outside 0 to 14).
void AppendCommsErrorText(int code, std::string& text);

// A system handle of a connection; 0 and all bits set mean none.
using CommsHandle = std::intptr_t;
constexpr CommsHandle InvalidCommsHandle = -1;

// What the manager uses of a connection to another computer.
struct DatabaseConnection
{
    DatabaseConnection() : usage(CommsUsageWindowMinutes * 60000) {}

    // Both handles are neither 0 nor the invalid value.
    bool IsOpen() const;
    double Usage() const { return usage.GetValue(); }
    // Moves the window up to now, then answers the usage.
    double CurrentUsage();

    CommsHandle channel = 0;
    CommsHandle event = 0;
    StatsSysUsage usage;
};

class DatabaseCommsManager
{
public:
    using ComputerId = std::int16_t;

    struct ConnectionEntry
    {
        std::shared_ptr<DatabaseConnection> connection;
        bool marked = false;
    };
    struct QueueEntry
    {
        bool flag = false;
        std::deque<std::string> texts;
    };

    // The one manager, built on the first call and destroyed at exit.
    static DatabaseCommsManager& Instance();

    DatabaseCommsManager();
    ~DatabaseCommsManager();
    DatabaseCommsManager(const DatabaseCommsManager&) = delete;
    DatabaseCommsManager& operator=(const DatabaseCommsManager&) = delete;

    // Asks a running worker to stop and waits up to CommsStopTimeoutMs for it
    // to clear the stop flag; then lets go of the thread.
    void StopWorkerThread();
    void Reset();

    // Computer IDs are taken as int and used by their low 16 bits.
    bool IsConnected(int computerId) const;
    // Appends the ID of every open connection, ascending.
    void ListConnectedComputers(std::vector<ComputerId>& ids) const;
    void MarkConnection(int computerId);
    // theEmptyString for an ID without a name.
    const std::string& GetComputerName(int computerId) const;

    // Under the lock, waiting at most CommsLockTimeoutMs; an absent ID or a
    // lock not obtained gives false or 0.
    bool GetQueueFlag(int computerId);
    int GetQueueLength(int computerId);
    // CommsMaxQueueLength minus the queue's length, not clamped.
    int GetQueueRoom(int computerId);

    // Down never goes below 0.
    void AdjustActiveCount(bool up);
    int GetActiveCount() const { return activeCount; }

    // The share of the last CommsUsageWindowMinutes that busy times fill.
    double CurrentUsage();
    double TotalConnectionUsage() const;
    double CurrentTotalConnectionUsage();

    // What the communications code works with. It holds the lock while it
    // changes the queues, adds busy times to the usage, watches the stop flag
    // and clears it as its last act when asked to stop.
    std::map<ComputerId, ConnectionEntry>& Connections() { return connections; }
    std::map<ComputerId, QueueEntry>& Queues() { return queues; }
    std::map<ComputerId, std::string>& ComputerNames() { return computerNames; }
    std::timed_mutex& Lock() { return lock; }
    StatsSysUsage& Usage() { return usage; }
    std::atomic<bool>& StopFlag() { return stopFlag; }
    // Runs work(stopFlag) on the worker thread.
    template <class Work>
    void StartWorkerThread(Work work);
    bool HasWorkerThread() const { return workerThread.joinable(); }

private:
    template <class Result, class Read>
    Result WithQueue(int computerId, Read read);

    std::int32_t number = 256;
    std::int32_t count = 0;
    std::map<int, int> numbers;
    bool firstFlag = false;
    std::map<ComputerId, ConnectionEntry> connections;
    std::deque<std::string> textQueue;
    std::map<ComputerId, QueueEntry> queues;
    bool secondFlag = true;
    std::int32_t activeCount = 0;
    std::map<ComputerId, std::string> computerNames;
    std::thread workerThread;
    // Whether the worker's function is still running (its "still active"
    // exit code).
    std::shared_ptr<std::atomic<bool>> workerActive = std::make_shared<std::atomic<bool>>(false);
    std::deque<std::pair<int, std::string>> entryQueue;
    std::atomic<bool> stopFlag{false};
    StatsSysUsage usage;
    std::timed_mutex lock;
};

template <class Work>
void DatabaseCommsManager::StartWorkerThread(Work work)
{
    StopWorkerThread();
    stopFlag = false;
    *workerActive = true;
    workerThread = std::thread([this, active = workerActive, work = std::move(work)]() mutable {
        work(stopFlag);
        *active = false;
    });
}

// A stopwatch on ProcessClockMs.
class CommsStopwatch
{
public:
    // Start time now, frozen elapsed time 0.
    CommsStopwatch& Start();
    // The frozen elapsed time when it is not 0, else the time since the start.
    std::uint32_t ElapsedMs() const;

private:
    std::uint32_t start = 0;
    std::uint32_t frozen = 0;
};

// The half-open range [low, high).
struct UIntRange
{
    bool Contains(std::uint32_t value) const { return low <= value && value < high; }

    std::uint32_t low = 0;
    std::uint32_t high = 0;
};
