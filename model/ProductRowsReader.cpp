/*
 * Reads product rows into fresh products until one answers false. When the stream allows it, the
 * rows come from an in-memory copy of the rest of the input, and the copy's end and failure states
 * are handed back to the stream afterwards.
 */
#include "model/ProductRowsReader.h"

#include "model/ProductDetails.h"

ProductRowsReader::ProductRowsReader(std::istream& in) : in_(in)
{
    if (in.rdstate() != std::ios::goodbit || in.tie() || in.exceptions() != std::ios::goodbit || !in.rdbuf())
        return;
    memory_ = std::make_unique<InputInMemory>(*in.rdbuf());
    stream_ = std::make_unique<std::istream>(memory_.get());
}

ProductRowsReader::~ProductRowsReader()
{
    // Only a non-good state is passed back, so a clean read leaves the stream's state untouched.
    if (stream_ && stream_->rdstate() != std::ios::goodbit)
        in_.setstate(stream_->rdstate());
}

std::istream& ProductRowsReader::Rest()
{
    return stream_ ? *stream_ : in_;
}

void ProductRowsReader::ReadRows(const AddProduct& add)
{
    std::istream& in = Rest();
    for (;;) {
        auto product = std::make_shared<ProductDetails>();
        if (!product->ReadCsv(in))
            break;
        add(std::move(product));
    }
}
