/*
 * Holds the text tables for comms error codes and special commands, and the bookkeeping of one
 * process-wide manager reached through Instance(). Per-computer state lives in maps keyed by
 * computer ID: connections with a marked flag, computer names, and dispatch queues. Queues are
 * read only under a timed lock, and a read that cannot get the lock in time answers as it would
 * for a missing queue. Usage figures come from a time window kept by the manager and by each
 * connection. The destructor stops the worker thread.
 */
#include "common/DatabaseCommsManager.h"

#include "common/NumberConversion.h"
#include "common/StaticOrder.h"
#include "common/TextUtils.h"

// Indexed by error code. Code 0 has the empty text, so AppendCommsErrorText then adds only the
// number and separator.
const std::string CommsErrorTexts[CommsErrorCount] QM_STATIC_RANK_COMMON = {
    "",
    "Database Comms: null source or target computer ID",
    "Database Comms: invalid source or target computer ID",
    "Database Comms: source and target computer ID are the same",
    "Database Comms: connection to remote computer failed",
    "Database Comms: Object not found in object map",
    "Database Comms: dispatch queue is empty",
    "Database Comms: contention timeout",
    "Database Comms: all comms currently suspended",
    "Database Comms: special command",
    "Database Comms: dispatch placed in recovery queue",
    "Database Comms: send dispatch failed",
    "Database Comms: recovery queue almost full",
    "Database Comms: failed to send recovery dispatches",
    "Database Comms: recovery queue full",
};

const std::string SpecialCommandTexts[SpecialCommandCount] QM_STATIC_RANK_COMMON = {
    "Dummy",
    "Message only",
    "Request a copy of the database",
    "Path to the event database folders",
    "Path of the database PHE copy sent in reponse to sctDatabaseRequest",
    "Client and server program versions differ",
    "Request for database recovery",
    "Database recovery is not possible (from this end)",
    "Database ID does not match",
    "All database recovery dispatches have been sent",
    "Server ready for communication",
    "A new database has been opened by the server",
    "Photo Event import complete",
    "Lock the database until the unlock command is sent",
    "Unlock the database",
    "Email sent",
    "Command for or from Ravelstock",
};

void AppendCommsErrorText(int code, std::string& text)
{
    text += IntToString(code, 0);
    text += " : ";
    // Codes outside the table still get their number and the separator but no text; a negative
    // code is never used as an index.
    if (code >= 0 && code < CommsErrorCount)
        text += CommsErrorTexts[code];
}

bool DatabaseConnection::IsOpen() const
{
    auto valid = [](CommsHandle h) { return h != 0 && h != InvalidCommsHandle; };
    return valid(channel) && valid(event);
}

double DatabaseConnection::CurrentUsage()
{
    // Adding a zero amount at the present time leaves the total unchanged while making the reading
    // refer to now rather than to the last recorded amount.
    usage.AddNow(0.0);
    return usage.GetValue();
}

DatabaseCommsManager& DatabaseCommsManager::Instance()
{
    // Function-local static: built once on the first call, even when several threads call at the
    // same time, and destroyed at program exit.
    static DatabaseCommsManager manager;
    return manager;
}

// The window is given in milliseconds: minutes × 60000, so 5 minutes is 300000.
DatabaseCommsManager::DatabaseCommsManager() : usage(CommsUsageWindowMinutes * 60000)
{}

DatabaseCommsManager::~DatabaseCommsManager()
{
    StopWorkerThread();
}

void DatabaseCommsManager::StopWorkerThread()
{
    // Only an active worker is asked to stop. The flag is raised and polled every millisecond
    // until the worker clears it or CommsStopTimeoutMs passes; the unsigned difference of clock
    // readings stays right across a wrap of the clock.
    if (workerThread.joinable() && *workerActive) {
        stopFlag = true;
        const std::uint32_t start = ProcessClockMs();
        while (stopFlag) {
            if (ProcessClockMs() - start >= CommsStopTimeoutMs)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!workerThread.joinable())
        return;
    if (stopFlag) {
        // A worker that did not stop in time cannot be killed from outside
        // here; it is let go and no longer waited for.
        workerThread.detach();
    } else {
        workerThread.join();
    }
}

void DatabaseCommsManager::Reset()
{
    numbers.clear();
    number = 256;
    count = 0;
}

bool DatabaseCommsManager::IsConnected(int computerId) const
{
    const auto it = connections.find(static_cast<ComputerId>(computerId));
    // An ID without an entry, an entry without a connection, and a closed connection all count as
    // not connected.
    return it != connections.end() && it->second.connection && it->second.connection->IsOpen();
}

void DatabaseCommsManager::ListConnectedComputers(std::vector<ComputerId>& ids) const
{
    // Appends to ids without clearing it first.
    for (const auto& entry : connections)
        if (entry.second.connection && entry.second.connection->IsOpen())
            ids.push_back(entry.first);
}

void DatabaseCommsManager::MarkConnection(int computerId)
{
    const auto it = connections.find(static_cast<ComputerId>(computerId));
    if (it != connections.end())
        it->second.marked = true;
}

const std::string& DatabaseCommsManager::GetComputerName(int computerId) const
{
    const auto it = computerNames.find(static_cast<ComputerId>(computerId));
    return it != computerNames.end() ? it->second : theEmptyString;
}

template <class Result, class Read>
Result DatabaseCommsManager::WithQueue(int computerId, Read read)
{
    // Waits at most CommsLockTimeoutMs. A timeout and a missing queue both give Result{}, that is
    // false or 0, so callers cannot tell them apart.
    std::unique_lock<std::timed_mutex> guard(lock, std::chrono::milliseconds(CommsLockTimeoutMs));
    if (!guard.owns_lock())
        return Result{};
    const auto it = queues.find(static_cast<ComputerId>(computerId));
    return it != queues.end() ? read(it->second) : Result{};
}

bool DatabaseCommsManager::GetQueueFlag(int computerId)
{
    return WithQueue<bool>(computerId, [](const QueueEntry& entry) { return entry.flag; });
}

int DatabaseCommsManager::GetQueueLength(int computerId)
{
    return WithQueue<int>(computerId, [](const QueueEntry& entry) { return static_cast<int>(entry.texts.size()); });
}

int DatabaseCommsManager::GetQueueRoom(int computerId)
{
    // When the lock times out or the computer has no queue, the length reads 0 and the room is the
    // full CommsMaxQueueLength.
    return CommsMaxQueueLength - GetQueueLength(computerId);
}

void DatabaseCommsManager::AdjustActiveCount(bool up)
{
    if (up) {
        ++activeCount;
        return;
    }
    --activeCount;
    if (activeCount < 0)
        activeCount = 0;
}

double DatabaseCommsManager::CurrentUsage()
{
    usage.AddNow(0.0);
    return usage.GetValue();
}

double DatabaseCommsManager::TotalConnectionUsage() const
{
    double total = 0.0;
    // Sums each connection's Usage() as it stands, whereas CurrentTotalConnectionUsage brings each
    // up to now first; neither takes the queue lock.
    for (const auto& entry : connections)
        if (entry.second.connection)
            total += entry.second.connection->Usage();
    return total;
}

double DatabaseCommsManager::CurrentTotalConnectionUsage()
{
    double total = 0.0;
    for (auto& entry : connections)
        if (entry.second.connection)
            total += entry.second.connection->CurrentUsage();
    return total;
}

CommsStopwatch& CommsStopwatch::Start()
{
    start = ProcessClockMs();
    frozen = 0;
    return *this;
}

std::uint32_t CommsStopwatch::ElapsedMs() const
{
    // A non-zero frozen value wins over the running clock, and Start clears it; unsigned
    // subtraction keeps the elapsed time right across a clock wrap.
    return frozen != 0 ? frozen : ProcessClockMs() - start;
}
