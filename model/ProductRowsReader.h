#pragma once
// The product rows of the catalogue file, read in row order, each as
// ProductDetails::ReadCsv reads it, up to the row that answers false. A large
// input is read on several threads: the rest of the stream is taken into
// memory, split into chunks at line starts, and each chunk's rows are read
// on the guess that a row begins there; the rows are then taken in order,
// each only where it begins exactly where the rows before it ended, and the
// reading goes on one row at a time from the exact point wherever the guess
// does not hold (a quoted line end, a row with more or fewer fields, a row
// that ends the data or fails). The products and the stream's states are
// those of the sequential read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>

#include "common/HelperTeam.h"
#include "common/MemoryReadBuf.h"
#include "model/ProductCatalog.h"

class ProductRowsReader {
public:
    // How the rows are shared out; process-wide, set by tests and
    // benchmarks (not while a read runs).
    struct Tuning {
        std::size_t parallelFrom = 1024 * 1024; // fewer bytes are read on one thread
        std::size_t chunkBytes = 0;            // 0: a few chunks per thread
        unsigned threads = 0;                  // 0: the hardware threads, at most 8
        // From this many bytes, the input's memory and the reading threads'
        // heaps are asked for in large pages.
        std::size_t largePagesFrom = std::size_t{16} << 20;
    };
    static Tuning& Settings();

    // Takes the rest of the input into memory, unless the stream is not
    // good or flushes a tied stream or throws on its states (then the rows
    // are read from it directly).
    explicit ProductRowsReader(std::istream& in);
    // The input gets the state that the read left: the stream it was taken
    // into stands at the end of the data.
    ~ProductRowsReader();
    ProductRowsReader(const ProductRowsReader&) = delete;
    ProductRowsReader& operator=(const ProductRowsReader&) = delete;

    // A product with its ID, in the form the catalogue's map takes it: made
    // on the thread that read the row.
    using Entry = ProductMap::node_type;
    using AddProduct = std::function<void(Entry&&)>;
    // Reads the rows, handing each product to add in row order; the row
    // that answered false is read too, and its product dropped.
    void ReadRows(const AddProduct& add);
    // The stream from just after the rows, in their state, for what follows.
    std::istream& Rest();
    // Once what follows the rows is read: the memory the input was taken
    // into is given back on a helper, beside what the caller does next
    // (giving back a large block costs the system about as much as
    // readying it); Rest() must not be read from then on.
    void FreeInput();
    // The threads that read the rows, kept until the reader ends for more
    // work of the same read; none when the rows were read on this thread.
    HelperTeam* Helpers() { return team_.get(); }

private:
    static unsigned Threads();
    void ReadSequentially(std::istream& in, const AddProduct& add);
    void ReadInParallel(const AddProduct& add);

    std::istream& in_;
    std::optional<StreamRest> rest_;
    std::unique_ptr<MemoryReadBuf> buffer_;
    std::unique_ptr<std::istream> stream_;
    std::unique_ptr<HelperTeam> team_;
    std::shared_ptr<void> leftovers_; // what the parallel read kept, freed with the input
    std::size_t heapStep_ = 0;        // how the reading threads' heaps grow; 0 when on one thread
    bool largePages_ = false;
};
