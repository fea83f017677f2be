#pragma once
// Test support for everything that reads the lab's catalogue: resetting the
// global catalogue, reading catalogue text as the program does, and building
// product rows by column name.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/CsvField.h"
#include "platform/TestFiles.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "model/ProductColumns.h"

namespace catalogue_test {

// Puts theProductCatalog back as static initialisation leaves it (default
// settings, no products, empty mount table) and theFileVersion to 0.
inline void ResetGlobalCatalogue()
{
    theProductCatalog = ProductCatalog();
    theProductCatalog.ClearChangedFields();
    theProductCatalog.SetRecordId(0);
    theFileVersion = 0;
}

// A test whose cases each start and end with the global catalogue reset.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlobalCatalogue(); }
    void TearDown() override { ResetGlobalCatalogue(); }
};

inline std::string SampleCataloguePath()
{
    return std::string(QM_SOURCE_DIR) + "/res/ProductCatalog.csv";
}

using file_test::ReadFile;

// Reads a whole catalogue file as the program's start-up does: the version
// field into theFileVersion, the "ProductCatalog" field, then the rest.
// Answers false when the second field is not "ProductCatalog".
inline bool ReadCatalogue(ProductCatalog& catalogue, std::istream& in)
{
    double version = 0;
    ReadCsvDouble(in, version);
    theFileVersion = version;
    std::string kind;
    ReadCsvField(in, kind);
    if (kind != "ProductCatalog")
        return false;
    return catalogue.ReadCsv(in);
}

inline bool ReadCatalogueText(ProductCatalog& catalogue, const std::string& text)
{
    std::istringstream in(text);
    return ReadCatalogue(catalogue, in);
}

inline std::string WriteCatalogueText(const ProductCatalog& catalogue)
{
    std::ostringstream out;
    catalogue.WriteCsv(out);
    return out.str();
}

// A product row of the current version, every column at the product's
// default unless set by its name ("Long", "ID", "S Alone", "Column8Flag"...).
class ProductRow
{
public:
    ProductRow& Set(const std::string& column, const std::string& value)
    {
        values_[column] = value;
        return *this;
    }
    ProductRow& Set(const std::string& column, long long value) { return Set(column, std::to_string(value)); }
    // The value set for the column, or empty.
    std::string Get(const std::string& column) const
    {
        const auto found = values_.find(column);
        return found == values_.end() ? std::string() : found->second;
    }

    // The row without its line end.
    std::string Text() const
    {
        ProductDetails defaults;
        std::ostringstream defaultRow;
        defaults.WriteCsv(defaultRow);
        std::istringstream in(defaultRow.str());
        std::ostringstream row;
        for (const auto& [name, value] : values_) {
            bool known = false;
            for (const ProductColumn& column : ProductColumns())
                known = known || name == column.name;
            EXPECT_TRUE(known) << "no product column is called " << name;
        }
        for (const ProductColumn& column : ProductColumns()) {
            std::string value;
            ReadCsvField(in, value);
            const auto set = values_.find(column.name);
            if (set != values_.end())
                value = set->second;
            WriteCsvField(row, value, column.column != 1);
        }
        return row.str();
    }

private:
    std::map<std::string, std::string> values_;
};

// The 54 column texts that a product writes, in column order.
inline std::vector<std::string> WrittenColumns(const ProductDetails& product)
{
    std::ostringstream out;
    product.WriteCsv(out);
    std::istringstream in(out.str());
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < ProductColumnCount; ++i) {
        std::string value;
        ReadCsvField(in, value);
        columns.push_back(value);
    }
    return columns;
}

// The mount section of a table with the given descriptions and size rows,
// each size row given as its name, prices and codes in file form.
struct MountSizeRow
{
    std::string name;
    std::vector<std::string> prices;
    std::vector<std::string> codes;
};

inline std::string MountSectionText(const std::vector<std::string>& descriptions,
                                    const std::vector<MountSizeRow>& sizes)
{
    std::ostringstream out;
    out << "Mount Type,ID";
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        out << ",\"" << i << "\"";
    out << ",,\nMount Description,";
    for (const std::string& d : descriptions)
        WriteCsvField(out, d, true);
    out << ",,\n";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        WriteCsvField(out, sizes[i].name, false);
        out << ",\"" << i << "\"";
        for (const std::string& p : sizes[i].prices)
            WriteCsvField(out, p, true);
        out << ',';
        for (const std::string& c : sizes[i].codes)
            WriteCsvField(out, c, true);
        out << ",,\n";
    }
    return out.str();
}

// A catalogue file of the current version: the settings and header lines of
// a default catalogue, the rows, an empty line and the mount section.
inline std::string CatalogueFileText(const std::vector<ProductRow>& rows, const std::string& mountSection)
{
    std::string text = WriteCatalogueText(ProductCatalog());
    std::size_t headerEnd = text.find('\n', text.find('\n') + 1);
    std::string file = text.substr(0, headerEnd + 1);
    for (const ProductRow& row : rows)
        file += row.Text() + "\n";
    return file + "\n" + mountSection;
}

} // namespace catalogue_test
