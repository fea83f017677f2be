#pragma once
// The catalogue's mount table: mount types (columns, each with a description)
// by mount sizes (rows, each with a name); each cell a price and a code.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "common/DatabaseRecord.h"
#include "common/Money.h"

// A mount type as a set of packs holds it: t names column t of the table,
// 1 is the standard mount that product prices include, and a multiple of 10
// (0 included) means no mount is supplied; a non-zero multiple names the type
// of a tenth of it, with mounts supplied by the client.
using MountType = std::int32_t;
constexpr MountType StandardMountType = 1;

inline bool IsNoMountSupplied(std::uint32_t mountType)
{
    return mountType % 10 == 0;
}
// The column that the mapping look-ups use for a mount type.
inline std::uint32_t MountTypeColumn(std::uint32_t mountType)
{
    return IsNoMountSupplied(mountType) ? mountType / 10 : mountType;
}

// One mount size: a row of the table.
struct CsvRecord;

class MountSizeData : public Archivable, public DatabaseRecord
{
public:
    MountSizeData();
    ~MountSizeData() override;
    MountSizeData(const MountSizeData&) = delete;
    MountSizeData& operator=(const MountSizeData&) = delete;

    const std::string& GetName() const { return name; }
    // The price in a column; 0 pence beyond the row. Does not map mount types.
    Money GetPrice(std::uint32_t column) const;
    std::uint32_t GetPriceCount() const { return static_cast<std::uint32_t>(prices.size()); }
    // The code in a column; -1 beyond the row.
    std::int32_t GetCode(std::uint32_t column) const;

    void AddPrice(Money price, std::int32_t code);
    // Name, prices and codes become the other's; record ID and mask stay.
    void CopyFrom(const MountSizeData& other);

    // One size row of the mount section with mountTypes prices and codes,
    // read to its line end; fields it lacks read as empty.
    bool ReadCsv(std::istream& in, std::uint32_t mountTypes);
    // The same from a row already read; lost becomes true when the row lacks
    // prices or codes, ends at the end of the data rather than a line end,
    // or holds a price no charge can use (which then reads as 0 pence, no
    // mount).
    bool ReadCsv(const CsvRecord& row, std::uint32_t mountTypes, bool& lost);
    void WriteCsv(std::ostream& out, std::uint32_t sizeIndex) const;

    std::string Describe() const override;
    void SetAllFields() override;
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override;
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override;
    void ReadFromStream(std::istream& in) override;
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

private:
    std::string name;
    std::vector<Money> prices;
    std::vector<std::int32_t> codes;
};

class MountData : public Archivable, public DatabaseRecord
{
public:
    MountData();
    ~MountData() override;
    MountData(const MountData&) = delete;
    MountData& operator=(const MountData&) = delete;

    std::uint32_t GetMountTypeCount() const { return static_cast<std::uint32_t>(descriptions.size()); }
    std::uint32_t GetSizeCount() const { return static_cast<std::uint32_t>(sizes.size()); }
    const std::vector<std::string>& GetDescriptions() const { return descriptions; }

    // The description of a mount type (mapped); the empty text beyond the table.
    const std::string& GetMountTypeName(std::uint32_t mountType) const;
    // The code of a mount type (mapped) in a size; -1 outside the table.
    std::int32_t GetSizeCode(std::uint32_t mountType, std::uint32_t sizeIndex) const;
    // The size at an index; beyond the table, an empty size (no prices, no
    // codes), so that a product's MntSize outside the table has no price.
    const MountSizeData& GetSize(std::uint32_t sizeIndex) const;

    // Appends a mount type: its description, and price i and code i to size i.
    // A size beyond the lists gets 0 pence and code 0.
    void AddMountType(const std::string& description, const std::vector<Money>& prices,
                      const std::vector<std::int32_t>& codes);
    // Appends a copy of the size.
    void AddSize(const MountSizeData& size, bool notify);
    // A deep copy; record ID and mask stay.
    void CopyFrom(const MountData& other);

    // The mount section of the catalogue file, each line read to its line
    // end (of any kind).
    bool ReadCsv(std::istream& in);
    // The same; lost tells whether some of what the section's lines held, or
    // lines with text before it, could not be read.
    bool ReadCsv(std::istream& in, bool& lost);
    void WriteCsv(std::ostream& out) const;

    std::string Describe() const override;
    void SetAllFields() override;
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override;
    // Visits the table alone (not its sizes) and answers false.
    bool Traverse(TraverseAction& action) override;
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override;
    void ReadFromStream(std::istream& in) override;
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

private:
    std::vector<std::string> descriptions;
    std::vector<std::shared_ptr<MountSizeData>> sizes;
};
