#include "model/ProductRowsReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "model/ProductDetails.h"
#include "platform/system/HeapGrowth.h"
#include "platform/system/TextStream.h"

namespace {

// The one place where the catalogue's products are made.
std::shared_ptr<ProductDetails> MakeProduct() { return std::make_shared<ProductDetails>(); }

// The product as an entry of the catalogue's map, made where the product
// was read (its ID is in this thread's cache, and the entry's memory is
// this thread's to get).
ProductRowsReader::Entry MakeEntry(ProductMap& scratch, std::shared_ptr<ProductDetails>&& product)
{
    const std::uint32_t id = product->GetId();
    return scratch.extract(scratch.emplace(id, std::move(product)).first);
}

// One product row read ahead: where it ended and the stream's state then.
struct ReadRow {
    std::size_t end;
    std::ios::iostate state;
    ProductRowsReader::Entry entry;
};

// A part of the data whose rows one thread reads, from its first line start
// on, until a row ends at or past the next part's first line start.
struct Chunk {
    std::size_t start = 0;
    std::size_t limit = 0;
    std::vector<ReadRow> rows;

    std::size_t RowStart(std::size_t i) const { return i == 0 ? start : rows[i - 1].end; }
    // The row that begins at offset, or rows.size().
    std::size_t RowAt(std::size_t offset) const
    {
        if (rows.empty() || offset < start || offset >= rows.back().end)
            return rows.size();
        if (offset == start)
            return 0;
        const auto it = std::lower_bound(rows.begin(), rows.end(), offset,
                                         [](const ReadRow& row, std::size_t at) { return row.end < at; });
        return it != rows.end() && it->end == offset ? static_cast<std::size_t>(it - rows.begin()) + 1
                                                     : rows.size();
    }
};

// Reads the rows of a chunk over the whole data (a row may run past the
// chunk's end). Stops at the first row that answers false, or leaves the
// stream not good, or fails by an exception: the rows before it stay.
void ReadChunk(const StreamRest& data, Chunk& chunk, const std::atomic<bool>& stop)
{
    try {
        MemoryReadBuf buffer(data.begin(), data.end());
        buffer.SetOffset(chunk.start);
        std::istream in(&buffer);
        ProductMap scratch;
        while (buffer.Offset() < chunk.limit && !stop.load(std::memory_order_relaxed)) {
            auto product = MakeProduct();
            // Counted once for the whole read, on the reading thread.
            if (!product->ReadCsv(in, false))
                break;
            chunk.rows.push_back({buffer.Offset(), in.rdstate(), MakeEntry(scratch, std::move(product))});
            if (!in.good())
                break;
        }
    } catch (...) {
        // The rows from here on are read again one at a time, where the
        // failure, if it is one, shows as it would have.
    }
}

} // namespace

unsigned ProductRowsReader::Threads()
{
    return HelperTeam::Threads(Settings().threads);
}

ProductRowsReader::Tuning& ProductRowsReader::Settings()
{
    static Tuning tuning;
    return tuning;
}

ProductRowsReader::ProductRowsReader(std::istream& in) : in_(in)
{
    if (in.rdstate() != std::ios::goodbit || in.tie() || in.exceptions() != std::ios::goodbit || !in.rdbuf())
        return;
    std::streamsize expected = -1;
    if (auto* text = dynamic_cast<TextModeReadBuf*>(in.rdbuf()))
        expected = text->MostLeft();
    else
        expected = in.rdbuf()->in_avail();
    // The threads that read the rows first make the memory ready. The
    // products a thread makes take about as many heap bytes as its share of
    // the rows; its heap is given room for twice that from the start.
    if (expected >= static_cast<std::streamsize>(Settings().parallelFrom) && Threads() > 1) {
        heapStep_ = 2 * static_cast<std::size_t>(expected) / Threads();
        GrowHeapsInStepsOf(heapStep_);
        team_ = std::make_unique<HelperTeam>(Threads() - 1);
    }
    // A large input's memory and products are filled at once: the fewer
    // faults of large pages weigh more than the memory they may leave unused.
    largePages_ = expected >= static_cast<std::streamsize>(Settings().largePagesFrom);
    rest_ = StreamRest::Take(*in.rdbuf(), expected > 0 ? static_cast<std::size_t>(expected) : 0, team_.get(),
                             largePages_);
    buffer_ = std::make_unique<MemoryReadBuf>(rest_->begin(), rest_->end(), rest_->error);
    stream_ = std::make_unique<std::istream>(buffer_.get());
}

ProductRowsReader::~ProductRowsReader()
{
    if (stream_ && stream_->rdstate() != std::ios::goodbit)
        in_.setstate(stream_->rdstate());
}

std::istream& ProductRowsReader::Rest() { return stream_ ? *stream_ : in_; }

void ProductRowsReader::FreeInput()
{
    if (!rest_ || !rest_->bytes)
        return;
    // The memory stream answers the end of the data from here on.
    buffer_->SetOffset(buffer_->Size());
    if (!team_ || rest_->size < Settings().parallelFrom)
        return;
    // The chore owns the bytes; a team with no helper left frees them here.
    std::shared_ptr<char> bytes(rest_->bytes.release(), StreamRest::Free());
    team_->Aside([bytes = std::move(bytes), leftovers = std::move(leftovers_)]() mutable {
        bytes.reset();
        leftovers.reset();
    });
}

void ProductRowsReader::ReadRows(const AddProduct& add)
{
    const Tuning& tuning = Settings();
    if (!stream_ || rest_->error || rest_->size < tuning.parallelFrom)
        ReadSequentially(Rest(), add);
    else
        ReadInParallel(add);
}

void ProductRowsReader::ReadSequentially(std::istream& in, const AddProduct& add)
{
    ProductMap scratch;
    for (;;) {
        auto product = MakeProduct();
        if (!product->ReadCsv(in))
            break;
        add(MakeEntry(scratch, std::move(product)));
    }
}

void ProductRowsReader::ReadInParallel(const AddProduct& add)
{
    const Tuning& tuning = Settings();
    const std::size_t size = rest_->size;
    const char* const data = rest_->begin();
    const unsigned threads = Threads();
    std::size_t chunkBytes = tuning.chunkBytes;
    if (chunkBytes == 0)
        chunkBytes = std::max<std::size_t>(size / (threads * 4u) + 1, 64 * 1024);

    // The chunks begin at the first line start at or after each multiple of
    // the chunk size (the first at the rows' start).
    // Kept until the input is freed: giving back the rows' lists is costly too.
    auto kept = std::make_shared<std::vector<Chunk>>();
    leftovers_ = kept;
    std::vector<Chunk>& chunks = *kept;
    for (std::size_t at = 0; at < size; at += chunkBytes) {
        std::size_t start = at;
        if (at > 0) {
            const void* lineFeed = std::memchr(data + at - 1, '\n', size - (at - 1));
            if (!lineFeed)
                break;
            start = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data) + 1;
        }
        if (!chunks.empty() && start <= chunks.back().start)
            continue;
        if (start >= size)
            break;
        chunks.emplace_back();
        chunks.back().start = start;
    }
    for (std::size_t i = 0; i < chunks.size(); ++i)
        chunks[i].limit = i + 1 < chunks.size() ? chunks[i + 1].start : size;

    // Every thread, this one too, takes the next chunk not yet taken; this
    // one takes the rows in order as their chunks are done.
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable chunkDone;
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[chunks.size()]);
    for (std::size_t k = 0; k < chunks.size(); ++k)
        done[k].store(false, std::memory_order_relaxed);
    const auto readNextChunk = [&]() {
        const std::size_t k = nextChunk.fetch_add(1);
        if (k >= chunks.size())
            return false;
        ReadChunk(*rest_, chunks[k], stop);
        done[k].store(true);
        { std::lock_guard<std::mutex> hold(lock); }
        chunkDone.notify_all();
        return true;
    };
    const auto waitFor = [&](std::size_t k) {
        const auto isDone = [&] { return done[k].load(); };
        while (!isDone()) {
            if (readNextChunk())
                continue;
            if (HelperTeam::WatchBriefly(isDone))
                return;
            std::unique_lock<std::mutex> hold(lock);
            chunkDone.wait(hold, isDone);
        }
    };

    // The rows read on other threads are not counted there.
    ProductDetails::CountContentChange();
    if (!team_)
        team_ = std::make_unique<HelperTeam>(threads - 1);
    // The helpers stay for the rest of the read; the reader's end waits
    // for them.
    struct StopHelpers {
        HelperTeam& team;
        std::atomic<bool>& stop;
        ~StopHelpers()
        {
            stop = true;
            team.Wait();
        }
    } stopHelpers{*team_, stop};
    const auto largeHeap = [this] {
        if (largePages_ && heapStep_)
            AskForLargePagesWhereThisThreadsHeapGrows(heapStep_);
    };
    team_->Start([&]() {
        largeHeap();
        while (!stop.load(std::memory_order_relaxed) && readNextChunk()) {
        }
    });
    largeHeap();

    std::istream& in = *stream_;
    ProductMap scratch;
    std::size_t at = 0;
    std::ios::iostate state = std::ios::goodbit;
    std::size_t k = 0;
    for (;;) {
        if (state == std::ios::goodbit && !chunks.empty()) {
            while (k + 1 < chunks.size() && chunks[k + 1].start <= at)
                ++k;
            waitFor(k);
            Chunk& chunk = chunks[k];
            std::size_t i = chunk.RowAt(at);
            if (i < chunk.rows.size()) {
                // Read from the very place and state the rows before left.
                for (; i < chunk.rows.size(); ++i) {
                    ReadRow& row = chunk.rows[i];
                    at = row.end;
                    state = row.state;
                    add(std::move(row.entry));
                    if (state != std::ios::goodbit)
                        break;
                }
                continue;
            }
        }
        // No row read ahead begins here: one row on this thread.
        in.clear(state);
        buffer_->SetOffset(at);
        auto product = MakeProduct();
        if (!product->ReadCsv(in))
            break;
        at = buffer_->Offset();
        state = in.rdstate();
        add(MakeEntry(scratch, std::move(product)));
    }
}
