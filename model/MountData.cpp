#include "model/MountData.h"

#include <istream>
#include <ostream>

#include "common/CsvField.h"
#include "common/NumberConversion.h"
#include "common/TextUtils.h"

// ---- MountSizeData ----

MountSizeData::MountSizeData() = default;
MountSizeData::~MountSizeData() = default;

Money MountSizeData::GetPrice(std::uint32_t column) const
{
    return column < prices.size() ? prices[column] : Money(0);
}

std::int32_t MountSizeData::GetCode(std::uint32_t column) const
{
    return column < codes.size() ? codes[column] : -1;
}

void MountSizeData::AddPrice(Money price, std::int32_t code)
{
    prices.push_back(price);
    codes.push_back(code);
    SetFieldChanged(1);
    SetFieldChanged(2);
    if (!HasOwner())
        NotifyChanged(2, 0, 0);
}

void MountSizeData::CopyFrom(const MountSizeData& other)
{
    if (&other == this)
        return;
    name = other.name;
    prices = other.prices;
    codes = other.codes;
}

bool MountSizeData::ReadCsv(std::istream& in, std::uint32_t mountTypes)
{
    if (in.rdstate() != std::ios::goodbit)
        return false;
    CsvRecord row;
    ReadCsvRecord(in, row);
    bool lost = false;
    return ReadCsv(row, mountTypes, lost);
}

bool MountSizeData::ReadCsv(const CsvRecord& row, std::uint32_t mountTypes, bool& lost)
{
    prices.clear();
    name.clear();
    codes.clear();
    if (row.Field(0).empty())
        return false;
    name = row.Field(0);
    // Then the size index (not read), a price per mount type, the empty
    // column and a code per mount type.
    const std::size_t codesAt = 3 + std::size_t{mountTypes};
    for (std::uint32_t i = 0; i < mountTypes; ++i) {
        Money price(0);
        // A price no charge can use leaves the mount unavailable.
        if (!ReadPounds(row.Field(2 + i), price))
            lost = true;
        prices.push_back(price);
    }
    for (std::uint32_t i = 0; i < mountTypes; ++i) {
        std::int32_t code = 0;
        StringToInt(row.Field(codesAt + i), code);
        codes.push_back(code);
    }
    // A row without all its prices and codes has lost what it held; so may
    // one that the end of the data ends, not a line end (the data may have
    // been cut inside it, or after it with the rows that followed).
    if (row.fields.size() < codesAt + mountTypes || !row.lineEnded)
        lost = true;
    ClearChangedFields();
    return true;
}

void MountSizeData::WriteCsv(std::ostream& out, std::uint32_t sizeIndex) const
{
    WriteCsvField(out, name, false);
    WriteCsvUnsigned(out, sizeIndex, true);
    for (const Money& price : prices)
        WriteCsvDouble(out, price.GetPounds(), true);
    out << ',';
    for (std::int32_t code : codes)
        WriteCsvInt(out, code, true);
}

// ---- MountData ----

MountData::MountData() = default;
MountData::~MountData() = default;

const std::string& MountData::GetMountTypeName(std::uint32_t mountType) const
{
    const std::uint32_t column = MountTypeColumn(mountType);
    return column < descriptions.size() ? descriptions[column] : theEmptyString;
}

std::int32_t MountData::GetSizeCode(std::uint32_t mountType, std::uint32_t sizeIndex) const
{
    const std::uint32_t column = MountTypeColumn(mountType);
    if (column >= descriptions.size() || sizeIndex >= sizes.size())
        return -1;
    return sizes[sizeIndex]->GetCode(column);
}

const MountSizeData& MountData::GetSize(std::uint32_t sizeIndex) const
{
    static const MountSizeData noSize;
    return sizeIndex < sizes.size() ? *sizes[sizeIndex] : noSize;
}

void MountData::AddMountType(const std::string& description, const std::vector<Money>& prices,
                             const std::vector<std::int32_t>& codes)
{
    descriptions.push_back(description);
    SetFieldChanged(0);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i]->AddPrice(i < prices.size() ? prices[i] : Money(0), i < codes.size() ? codes[i] : 0);
}

void MountData::AddSize(const MountSizeData& size, bool notify)
{
    auto copy = std::make_shared<MountSizeData>();
    copy->CopyFrom(size);
    sizes.push_back(copy);
    if (notify)
        NotifyChildAdded(copy.get(), ctMountSizeData);
}

void MountData::CopyFrom(const MountData& other)
{
    if (&other == this)
        return;
    descriptions = other.descriptions;
    std::vector<std::shared_ptr<MountSizeData>> copies;
    copies.reserve(other.sizes.size());
    for (const auto& size : other.sizes) {
        auto copy = std::make_shared<MountSizeData>();
        copy->CopyFrom(*size);
        copies.push_back(std::move(copy));
    }
    sizes = std::move(copies);
}

bool MountData::ReadCsv(std::istream& in)
{
    bool lost = false;
    return ReadCsv(in, lost);
}

bool MountData::ReadCsv(std::istream& in, bool& lost)
{
    lost = false;
    sizes.clear();
    descriptions.clear();
    // The section begins with the line whose first field holds "Mount Type"
    // (in any case, after any other text); lines before it that hold text
    // are not read.
    CsvRecord row;
    bool found = false;
    while (ReadCsvRecord(in, row)) {
        if (FindNoCase(row.Field(0), "Mount Type") >= 0) {
            found = true;
            break;
        }
        if (row.HoldsTextFrom(0))
            lost = true;
    }
    if (!found) {
        ClearChangedFields();
        return true;
    }
    // The "Mount Type" line's column numbers are not read. The description
    // line: its label and empty second field, then the descriptions up to an
    // empty field or the line end.
    const bool descriptionLine = row.lineEnded && ReadCsvRecord(in, row);
    if (!descriptionLine || !row.lineEnded)
        lost = true;
    if (descriptionLine)
        for (std::size_t i = 2; i < row.fields.size() && !row.fields[i].empty(); ++i)
            descriptions.push_back(row.fields[i]);
    // The sizes, up to an empty line or the end of the data.
    while (descriptionLine && row.lineEnded) {
        if (!ReadCsvRecord(in, row)) {
            lost = lost || row.cut;
            break;
        }
        auto size = std::make_shared<MountSizeData>();
        if (!size->ReadCsv(row, GetMountTypeCount(), lost)) {
            lost = lost || row.cut;
            break;
        }
        sizes.push_back(std::move(size));
    }
    ClearChangedFields();
    return true;
}

void MountData::WriteCsv(std::ostream& out) const
{
    out << "Mount Type,ID";
    for (std::uint32_t i = 0; i < descriptions.size(); ++i)
        WriteCsvUnsigned(out, i, true);
    out << ",,\n";
    out << "Mount Description,";
    for (const std::string& description : descriptions)
        WriteCsvField(out, description, true);
    out << ",,\n";
    for (std::uint32_t i = 0; i < sizes.size(); ++i) {
        sizes[i]->WriteCsv(out, i);
        out << ",,\n";
    }
}
