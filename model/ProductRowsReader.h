#pragma once
// The product rows of the catalogue file, read in row order, each as
// ProductDetails::ReadCsv reads it, up to the row that answers false. The
// rest of the input is taken into memory first, so that the block field
// reader finds each field whole where it stands and parses its numbers
// there; the products and the stream's states are those of a read on the
// stream itself.

#include <functional>
#include <istream>
#include <memory>

#include "model/InputInMemory.h"

class ProductDetails;

class ProductRowsReader
{
public:
    // Takes the rest of the input into memory, unless the stream is not
    // good or flushes a tied stream or throws on its states (then the rows
    // are read from it directly).
    explicit ProductRowsReader(std::istream& in);
    // The input gets the state that the read left: the stream it was taken
    // into stands at the end of the data.
    ~ProductRowsReader();
    ProductRowsReader(const ProductRowsReader&) = delete;
    ProductRowsReader& operator=(const ProductRowsReader&) = delete;

    using AddProduct = std::function<void(std::shared_ptr<ProductDetails>&&)>;
    // Reads the rows, handing each product to add in row order; the row
    // that answered false is read too, and its product dropped.
    void ReadRows(const AddProduct& add);
    // The stream from just after the rows, in their state, for what follows.
    std::istream& Rest();

private:
    std::istream& in_;
    std::unique_ptr<InputInMemory> memory_;
    std::unique_ptr<std::istream> stream_;
};
