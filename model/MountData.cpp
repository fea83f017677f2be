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
    prices.clear();
    name.clear();
    codes.clear();
    std::string text;
    ReadCsvField(in, text);
    if (text.empty())
        return false;
    name = std::move(text);
    std::uint32_t index = 0;
    ReadCsvUnsigned(in, index);
    for (std::uint32_t i = 0; i < mountTypes; ++i) {
        double pounds = 0.0;
        ReadCsvDouble(in, pounds);
        prices.push_back(Money(pounds));
    }
    std::string emptyColumn;
    ReadCsvField(in, emptyColumn);
    for (std::uint32_t i = 0; i < mountTypes; ++i) {
        std::int32_t code = 0;
        ReadCsvInt(in, code);
        codes.push_back(code);
    }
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
    sizes.clear();
    descriptions.clear();
    SkipPastMarker(in, "Mount Type", true);
    SkipRestOfLine(in);
    std::string label, emptyField;
    ReadCsvField(in, label);
    ReadCsvField(in, emptyField);
    // The list ends at an empty field, and so at the end of the data, where
    // the fresh string stays empty.
    for (;;) {
        std::string description;
        ReadCsvField(in, description);
        if (description.empty())
            break;
        descriptions.push_back(std::move(description));
    }
    SkipRestOfLine(in);
    for (;;) {
        auto size = std::make_shared<MountSizeData>();
        if (!size->ReadCsv(in, GetMountTypeCount()))
            break;
        sizes.push_back(std::move(size));
        SkipRestOfLine(in);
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
