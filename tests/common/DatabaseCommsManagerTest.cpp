/*
 * Tests the database comms manager through its state accessors, with no real connections made.
 * Connection, queue and name tables are filled in directly, and then the lookups, counts and usage
 * sums are checked. Other tests cover the worker thread's start and stop handshake, the error text
 * tables, the stopwatch and a half-open range.
 */
#include "common/DatabaseCommsManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/TextUtils.h"

TEST(DatabaseCommsManager, InstanceIsOneObject)
{
    DatabaseCommsManager& a = DatabaseCommsManager::Instance();
    DatabaseCommsManager& b = DatabaseCommsManager::Instance();
    EXPECT_EQ(&a, &b);
}

TEST(DatabaseCommsManager, NewManagerAnswersNeutrally)
{
    DatabaseCommsManager m;
    // The 7 shows that listing with no connections leaves the vector as it was.
    std::vector<DatabaseCommsManager::ComputerId> ids{7};
    m.ListConnectedComputers(ids);
    EXPECT_EQ(ids, std::vector<DatabaseCommsManager::ComputerId>{7});
    // Unknown IDs get neutral answers: not connected, the shared empty name, no flag, an empty
    // queue and room for 500.
    for (int id : {0, 1, -1, 32767, 65536 + 3}) {
        EXPECT_FALSE(m.IsConnected(id));
        EXPECT_EQ(&m.GetComputerName(id), &theEmptyString);
        EXPECT_FALSE(m.GetQueueFlag(id));
        EXPECT_EQ(m.GetQueueLength(id), 0);
        EXPECT_EQ(m.GetQueueRoom(id), 500);
    }
    EXPECT_EQ(m.CurrentUsage(), 0.0);
    EXPECT_EQ(m.TotalConnectionUsage(), 0.0);
    EXPECT_EQ(m.CurrentTotalConnectionUsage(), 0.0);
    EXPECT_FALSE(m.HasWorkerThread());
    m.StopWorkerThread(); // nothing to stop
}

TEST(DatabaseCommsManager, ActiveCountNeverGoesBelowZero)
{
    DatabaseCommsManager m;
    // Lowering a count of zero leaves it at zero.
    m.AdjustActiveCount(false);
    EXPECT_EQ(m.GetActiveCount(), 0);
    m.AdjustActiveCount(true);
    m.AdjustActiveCount(true);
    m.AdjustActiveCount(false);
    EXPECT_EQ(m.GetActiveCount(), 1);
}

TEST(DatabaseCommsManager, ConnectionsCountOnlyWhenBothHandlesAreValid)
{
    DatabaseCommsManager m;
    struct Case
    {
        DatabaseCommsManager::ComputerId id;
        CommsHandle channel, event;
        bool open;
    };
    const Case cases[] = {
        {5, 11, 12, true}, {-3, 21, 22, true}, {2, 0, 12, false}, {3, 11, InvalidCommsHandle, false}, {4, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto connection = std::make_shared<DatabaseConnection>();
        connection->channel = c.channel;
        connection->event = c.event;
        m.Connections()[c.id].connection = connection;
    }
    for (const Case& c : cases)
        EXPECT_EQ(m.IsConnected(c.id), c.open) << c.id;
    // The ID is used by its low 16 bits.
    EXPECT_TRUE(m.IsConnected(65536 + 5));
    std::vector<DatabaseCommsManager::ComputerId> ids;
    m.ListConnectedComputers(ids);
    // The two valid connections are listed in ascending ID order.
    EXPECT_EQ(ids, (std::vector<DatabaseCommsManager::ComputerId>{-3, 5}));

    m.MarkConnection(5);
    // Marking an unknown ID adds no entry.
    m.MarkConnection(99);
    EXPECT_TRUE(m.Connections()[5].marked);
    EXPECT_FALSE(m.Connections()[-3].marked);
    EXPECT_EQ(m.Connections().count(99), 0u);

    m.Connections()[5].connection->usage.Add(0, 50);
    m.Connections()[5].connection->usage.Add(100, 50);
    // The two usage entries of 50 each add up to 100.
    EXPECT_EQ(m.TotalConnectionUsage(), 100.0);
}

TEST(DatabaseCommsManager, QueueLookUpsUnderTheLock)
{
    DatabaseCommsManager m;
    auto& entry = m.Queues()[9];
    entry.flag = true;
    entry.texts.assign(510, "x");
    m.ComputerNames()[9] = "Studio";
    EXPECT_TRUE(m.GetQueueFlag(9));
    EXPECT_EQ(m.GetQueueLength(9), 510);
    // Room is 500 less the queue length, so 510 queued texts give -10.
    EXPECT_EQ(m.GetQueueRoom(9), -10);
    EXPECT_EQ(m.GetComputerName(9), "Studio");
}

TEST(DatabaseCommsManager, StopWorkerThreadAsksTheWorkerToStop)
{
    DatabaseCommsManager m;
    std::atomic<bool> started{false};
    m.StartWorkerThread([&](std::atomic<bool>& stop) {
        started = true;
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The worker clears the flag last. A false flag after StopWorkerThread shows the worker
        // had finished before the call returned.
        stop = false; // the worker's last act
    });
    // This wait makes HasWorkerThread be checked while the worker is running.
    while (!started)
        std::this_thread::yield();
    EXPECT_TRUE(m.HasWorkerThread());
    m.StopWorkerThread();
    EXPECT_FALSE(m.HasWorkerThread());
    EXPECT_FALSE(m.StopFlag());
}

TEST(DatabaseCommsManager, ErrorTextsAndTables)
{
    std::string text = "x ";
    // The code and " : " are appended to the existing text, then the table text. Codes 0 and 15
    // get nothing after the separator.
    AppendCommsErrorText(4, text);
    EXPECT_EQ(text, "x 4 : Database Comms: connection to remote computer failed");
    text.clear();
    AppendCommsErrorText(0, text);
    EXPECT_EQ(text, "0 : ");
    text.clear();
    AppendCommsErrorText(15, text);
    EXPECT_EQ(text, "15 : ");
    EXPECT_EQ(CommsErrorTexts[14], "Database Comms: recovery queue full");
    EXPECT_EQ(SpecialCommandTexts[0], "Dummy");
    EXPECT_EQ(SpecialCommandTexts[16], "Command for or from Ravelstock");
}

TEST(DatabaseCommsManager, StopwatchAndRange)
{
    CommsStopwatch watch;
    const std::uint32_t before = ProcessClockMs();
    // With a start time of 0, elapsed equals the process clock, so it lies between the two
    // readings.
    const std::uint32_t elapsed = watch.ElapsedMs(); // start time 0: the clock itself
    EXPECT_GE(elapsed, before);
    EXPECT_LE(elapsed, ProcessClockMs());
    EXPECT_LE(watch.Start().ElapsedMs(), 1000u);

    // The range includes 10 but excludes 20.
    const UIntRange range{10, 20};
    EXPECT_TRUE(range.Contains(10));
    EXPECT_TRUE(range.Contains(19));
    EXPECT_FALSE(range.Contains(20));
    EXPECT_FALSE(range.Contains(9));
}
