#include "model/PackTemplateFile.h"

#include "common/CsvField.h"
#include "common/Money.h"
#include "common/NumberConversion.h"
#include "common/StaticOrder.h"
#include "common/TextUtils.h"
#include "model/FileVersion.h"
#include "model/PackDetails.h"
#include "model/PackItem.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"
#include "platform/system/CodePage.h"
#include "platform/system/TextStream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ios>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

const char* const PackTemplateFirstField = "Pack Template";

const std::string theNoMountText QM_STATIC_RANK_PACK_TEXTS = "nomount";
const std::string thePresPhotoText QM_STATIC_RANK_PACK_TEXTS = "presphoto";
const std::string theMessageImageText QM_STATIC_RANK_PACK_TEXTS = "messageimage";
const std::string thePostageAndPackingText QM_STATIC_RANK_PACK_TEXTS = "Postage and Packing";
const std::string theLateOrderFeeText QM_STATIC_RANK_PACK_TEXTS = "Late Order Fee";

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The versions of a row that hold a column: strictly above one bound and
// strictly below the other.
struct VersionGate
{
    double above;
    double below;

    bool Passes(double version) const { return version > above && version < below; }
};

constexpr VersionGate Always{-Unbounded, Unbounded};
constexpr VersionGate Above(double version)
{
    return {version, Unbounded};
}
constexpr VersionGate Below(double version)
{
    return {-Unbounded, version};
}
constexpr VersionGate Between(double above, double below)
{
    return {above, below};
}

// A column is written when the program's own version holds it, so a row this
// program writes is read back column for column; columns only old versions
// held are never written and have no header name.
bool IsWritten(const VersionGate& gate)
{
    return gate.Passes(ProgramVersion);
}

// The columns that open every row: they belong to the set.
enum class SetColumn
{
    Version,
    MountType,
    ServiceType,
    Dropped
};

struct SetColumnEntry
{
    const char* header;
    SetColumn kind;
    VersionGate gate;
    int32_t valueWhenAbsent;
};

const SetColumnEntry setColumns[] = {
    {"Pack Template", SetColumn::Version, Always, 0},
    {"MountType", SetColumn::MountType, Above(2.029), 1},
    {"ServiceType", SetColumn::ServiceType, Above(2.0293), 2},
    {nullptr, SetColumn::Dropped, Between(2.451, 2.453), 0},
};

// The four columns of one item slot; the header names of slot i > 0 carry i.
enum class SlotColumn
{
    Name,
    Quantity,
    Mono,
    DroppedFlag,
    Mount
};

struct SlotColumnEntry
{
    const char* header;
    SlotColumn kind;
    VersionGate gate;
};

const SlotColumnEntry slotColumns[] = {
    {"Type", SlotColumn::Name, Always},      {"Qty", SlotColumn::Quantity, Always},
    {"M", SlotColumn::Mono, Above(1.0)},     {nullptr, SlotColumn::DroppedFlag, Between(1.843, 1.852)},
    {"MT", SlotColumn::Mount, Above(2.029)},
};

constexpr unsigned SlotCount = 10;

// Rules of old versions that are no column of their own.
constexpr VersionGate EightSlotsOnly = Below(2.0521);
constexpr VersionGate EImageRenamed = Below(2.045);
constexpr VersionGate NoMountRule = Below(2.0291);

// A price in pounds with as many significant digits as keep every penny;
// below 10,000 pounds that is the stream's default of six.
void WriteCsvPrice(std::ostream& out, const Money& price)
{
    long long pounds = std::llabs(static_cast<long long>(price.GetPence())) / 100;
    std::streamsize digits = 1;
    for (; pounds >= 10; pounds /= 10)
        ++digits;
    std::streamsize precision = digits + 2 > 6 ? digits + 2 : 6;
    std::streamsize saved = out.precision(precision);
    WriteCsvDouble(out, Round(price.GetPence() / 100.0, 2), true);
    out.precision(saved);
}

} // namespace

// The pack's own columns, from the description on; a friend of PackDetails,
// so the table can name its fields.
struct PackTemplateColumns
{
    enum class Kind
    {
        Description,
        ShortDescription,
        Price,
        Flag
    };

    struct Column
    {
        const char* header;
        Kind kind;
        VersionGate gate;
        bool PackDetails::*flag;
        bool PackDetails::*flagWhenAbsent; // copied when the row lacks the flag, else it stays false
    };

    static const Column columns[9];
};

const PackTemplateColumns::Column PackTemplateColumns::columns[9] = {
    {"Description", Kind::Description, Always, nullptr, nullptr},
    {"Short Description", Kind::ShortDescription, Always, nullptr, nullptr},
    {"Price", Kind::Price, Always, nullptr, nullptr},
    {"NoPrintForm", Kind::Flag, Above(2.0299), &PackDetails::NoPrintForm, nullptr},
    {"NoPrintWeb", Kind::Flag, Above(2.039), &PackDetails::NoPrintWeb, &PackDetails::NoPrintForm},
    {"NoPandP", Kind::Flag, Above(2.0451), &PackDetails::NoPandP, nullptr},
    {"AddOn", Kind::Flag, Above(2.054), &PackDetails::AddOn, nullptr},
    {"NoQtyDiscount", Kind::Flag, Above(2.0542), &PackDetails::NoQtyDiscount, nullptr},
    {"ImageMixin", Kind::Flag, Above(2.411), &PackDetails::ImageMixin, nullptr},
};

namespace {

// The header name of a slot's column.
std::string SlotHeader(const SlotColumnEntry& column, unsigned slot)
{
    return slot == 0 ? std::string(column.header) : column.header + std::to_string(slot);
}

// The names of the 52 columns this program writes, in order.
const std::vector<std::string>& HeaderNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SetColumnEntry& column : setColumns)
            if (IsWritten(column.gate))
                list.push_back(column.header);
        for (const PackTemplateColumns::Column& column : PackTemplateColumns::columns)
            if (IsWritten(column.gate))
                list.push_back(column.header);
        for (unsigned slot = 0; slot < SlotCount; ++slot)
            for (const SlotColumnEntry& column : slotColumns)
                if (IsWritten(column.gate))
                    list.push_back(SlotHeader(column, slot));
        return list;
    }();
    return names;
}

} // namespace

const std::string& PackTemplateHeader()
{
    static const std::string header = [] {
        std::string text;
        for (const std::string& name : HeaderNames())
            text += (text.empty() ? "" : ",") + name;
        return text;
    }();
    return header;
}

// ---------------------------------------------------------------- writing

void PacksCollection::WriteCsv(std::ostream& out) const
{
    // Numbers are written in the stream's default notation, whatever the
    // caller did to the stream.
    std::ios_base::fmtflags savedFlags = out.flags(std::ios_base::dec);
    std::streamsize savedPrecision = out.precision(6);

    out << PackTemplateHeader() << '\n';
    for (const std::shared_ptr<PackDetails>& pack : packs) {
        for (const SetColumnEntry& column : setColumns) {
            if (!IsWritten(column.gate))
                continue;
            switch (column.kind) {
            case SetColumn::Version: WriteCsvDouble(out, ProgramVersion, false); break;
            case SetColumn::MountType: WriteCsvUnsigned(out, static_cast<uint32_t>(mountType), true); break;
            case SetColumn::ServiceType: WriteCsvInt(out, serviceType, true); break;
            case SetColumn::Dropped: break;
            }
        }
        pack->WriteCsv(out);
        out << '\n';
    }

    out.precision(savedPrecision);
    out.flags(savedFlags);
}

void PackDetails::WriteCsv(std::ostream& out) const
{
    for (const PackTemplateColumns::Column& column : PackTemplateColumns::columns) {
        if (!IsWritten(column.gate))
            continue;
        switch (column.kind) {
        case PackTemplateColumns::Kind::Description: WriteCsvField(out, description, true); break;
        case PackTemplateColumns::Kind::ShortDescription: WriteCsvField(out, shortDescription, true); break;
        case PackTemplateColumns::Kind::Price: WriteCsvPrice(out, price); break;
        case PackTemplateColumns::Kind::Flag: WriteCsvBool(out, this->*column.flag, true); break;
        }
    }
    for (unsigned slot = 0; slot < SlotCount; ++slot) {
        if (slot < items.size())
            items[slot].WriteCsv(out);
        else
            out << ",,,,";
    }
}

void PackItem::WriteCsv(std::ostream& out) const
{
    std::shared_ptr<ProductDetails> product = theProductCatalog.FindProduct(static_cast<uint32_t>(productId));
    if (!product && unknownName.empty()) {
        // No name to write: the slot reads back as unused.
        out << ",,,,";
        return;
    }
    for (const SlotColumnEntry& column : slotColumns) {
        if (!IsWritten(column.gate))
            continue;
        switch (column.kind) {
        case SlotColumn::Name:
            // A product the catalogue lacks keeps the name the file gave
            // it, so the line reads back as it was.
            if (product)
                WriteCsvField(out, product->GetShortName(), true);
            else
                WriteCsvField(out, unknownName, true);
            break;
        case SlotColumn::Quantity: WriteCsvUnsigned(out, quantity, true); break;
        case SlotColumn::Mono: WriteCsvBool(out, mono, true); break;
        case SlotColumn::DroppedFlag: break;
        case SlotColumn::Mount: WriteCsvBool(out, mount, true); break;
        }
    }
}

// ---------------------------------------------------------------- reading

namespace {

// A field that the file may not hold: the file is refused.
struct RowRefused
{
    std::uint32_t row;
    std::string column;
    std::string text;
};

} // namespace

// The fields of one row, read to its line end, taken in order; a field the
// row lacks reads as empty. A field the file may not hold refuses the file.
class PackTemplateRow
{
public:
    PackTemplateRow(const CsvRecord& record, std::uint32_t row, const FileText& file)
        : record_(record), row_(row), file_(file)
    {}

    // The next field, which belongs to the column of that header name.
    const std::string& Take(const std::string& column)
    {
        column_ = column;
        const std::string& field = record_.Field(next_++);
        if (file_.HoldsNotConverted(field))
            Refuse(field);
        return field;
    }
    // The next field, which old versions held and later ones dropped.
    void Skip() { ++next_; }

    // Refuses the file for the field just taken.
    [[noreturn]] void Refuse(const std::string& field) const { RefuseAs(column_, field); }

    // The fields after those of the row's version: the columns of newer
    // versions must be empty, and text in columns after the last is a
    // user's own (true when there is some).
    bool CheckRest() const
    {
        const std::vector<std::string>& header = HeaderNames();
        bool extraText = false;
        const std::vector<std::string>& fields = record_.fields;
        for (std::size_t i = next_; i < fields.size(); ++i) {
            if (fields[i].empty())
                continue;
            if (i < header.size())
                RefuseAs(header[i], fields[i]);
            extraText = true;
        }
        return extraText;
    }

private:
    [[noreturn]] void RefuseAs(const std::string& column, const std::string& field) const
    {
        // A character that did not convert shows as '?', as in a path shown.
        std::string shown = field;
        if (!file_.exact)
            std::replace(shown.begin(), shown.end(), NotConvertedMark, '?');
        throw RowRefused{row_, column, shown};
    }

    const CsvRecord& record_;
    std::uint32_t row_;
    const FileText& file_;
    std::size_t next_ = 0;
    std::string column_;
};

namespace {

// The ranges of the integer columns.
constexpr double LeastInt = std::numeric_limits<std::int32_t>::min();
constexpr double MostInt = std::numeric_limits<std::int32_t>::max();
constexpr double MostUnsigned = std::numeric_limits<std::uint32_t>::max();

// The text between leading and trailing white space.
std::string Trimmed(const std::string& field)
{
    std::string text = field;
    TrimLeft(text);
    TrimRight(text);
    return text;
}

// A whole number within [least, most].
bool WholeInteger(const std::string& field, double least, double most, double& value)
{
    return WholeTextToDouble(field, value) && value == std::floor(value) && value >= least && value <= most;
}

// A price as a spreadsheet shows it: a leading pound sign and thousands
// separators between groups of three digits (pound sign, "1,234.56") are
// taken away. Other text comes back as it was, for the reader to refuse.
std::string PlainPrice(const std::string& field)
{
    std::string text = Trimmed(field);
    const std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (at < text.size() && text[at] == '\xA3')
        text.erase(at, 1);
    const std::size_t end = std::min(text.find_first_not_of("0123456789,", at), text.size());
    const std::string pounds = text.substr(at, end - at);
    if (pounds.find(',') == std::string::npos)
        return text;
    std::size_t group = 0;
    bool first = true;
    for (const char c : pounds) {
        if (c != ',') {
            ++group;
            continue;
        }
        if (first ? group == 0 || group > 3 : group != 3)
            return field;
        first = false;
        group = 0;
    }
    if (group != 3)
        return field;
    std::string digits;
    for (const char c : pounds)
        if (c != ',')
            digits += c;
    return text.substr(0, at) + digits + text.substr(end);
}

double VersionField(PackTemplateRow& row)
{
    const std::string& field = row.Take(PackTemplateFirstField);
    double version = 0;
    if (!WholeTextToDouble(field, version))
        row.Refuse(field);
    return version;
}

std::int32_t IntegerField(PackTemplateRow& row, const std::string& column, double least, double most)
{
    const std::string& field = row.Take(column);
    double value = 0;
    if (!WholeInteger(field, least, most, value))
        row.Refuse(field);
    // Beyond the signed range, as the unsigned bits (a mount type).
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

bool FlagField(PackTemplateRow& row, const std::string& column)
{
    const std::string& field = row.Take(column);
    const std::string text = Trimmed(field);
    if (CompareNoCase(text, "TRUE") == 0)
        return true;
    if (CompareNoCase(text, "FALSE") == 0)
        return false;
    double value = 0;
    if (!WholeInteger(field, LeastInt, MostInt, value))
        row.Refuse(field);
    return value != 0;
}

Money PriceColumn(PackTemplateRow& row, const std::string& column)
{
    const std::string& field = row.Take(column);
    const std::string plain = PlainPrice(field);
    double pounds = 0;
    // A pound sign alone is no price.
    if ((Trimmed(plain).empty() && !Trimmed(field).empty()) || !WholeTextToDouble(plain, pounds))
        row.Refuse(field);
    return Money(pounds);
}

bool IsEndMarker(const std::string& field)
{
    return field == "{EndPacks}" || field == "{EndReorderPacks}";
}

} // namespace

PackTemplateRead PacksCollection::ReadCsv(std::istream& in, const PackTemplateSource& source)
{
    if (!source.headerEnded)
        SkipPastLineEnd(in);
    const FileText plain;
    const FileText& file = source.file ? *source.file : plain;
    const double versionBefore = theFileVersion;

    PackTemplateRead result;
    std::vector<std::shared_ptr<PackDetails>> read;
    std::int32_t readMountType = mountType;
    std::int32_t readServiceType = serviceType;
    CsvRecord record;
    try {
        for (std::uint32_t rowNumber = 2; ReadCsvRecord(in, record); ++rowNumber) {
            if (IsEndMarker(record.Field(0)))
                break;
            // A row that holds nothing after its first field: no pack.
            if (!record.HoldsTextFrom(1))
                continue;
            PackTemplateRow row(record, rowNumber, file);
            theFileVersion = VersionField(row);
            for (const SetColumnEntry& column : setColumns) {
                const bool present = column.gate.Passes(theFileVersion);
                switch (column.kind) {
                case SetColumn::Version: break;
                case SetColumn::MountType:
                    readMountType =
                        present ? IntegerField(row, column.header, LeastInt, MostUnsigned) : column.valueWhenAbsent;
                    break;
                case SetColumn::ServiceType:
                    readServiceType =
                        present ? IntegerField(row, column.header, LeastInt, MostInt) : column.valueWhenAbsent;
                    break;
                case SetColumn::Dropped:
                    if (present)
                        row.Skip();
                    break;
                }
            }
            auto pack = std::make_shared<PackDetails>();
            if (!pack->ReadCsv(row))
                continue;
            if (row.CheckRest() && result.firstRowWithExtraText == 0)
                result.firstRowWithExtraText = rowNumber;
            // Rows beyond the last kept pack are read all the same, so the
            // set's mount and service type are those of the last row.
            ++result.packsInFile;
            if (read.size() < MaxPacks)
                read.push_back(pack);
        }
    } catch (RowRefused& refused) {
        theFileVersion = versionBefore;
        result.outcome = PackTemplateRead::Outcome::Refused;
        result.row = refused.row;
        result.column = std::move(refused.column);
        result.text = std::move(refused.text);
        return result;
    }

    packs = std::move(read);
    mountType = readMountType;
    serviceType = readServiceType;
    ClearChangedFields();
    return result;
}

bool PackDetails::ReadCsv(PackTemplateRow& row)
{
    const double version = theFileVersion;
    for (const PackTemplateColumns::Column& column : PackTemplateColumns::columns) {
        bool present = column.gate.Passes(version);
        switch (column.kind) {
        case PackTemplateColumns::Kind::Description: description = row.Take(column.header); break;
        case PackTemplateColumns::Kind::ShortDescription: shortDescription = row.Take(column.header); break;
        case PackTemplateColumns::Kind::Price: price = PriceColumn(row, column.header); break;
        case PackTemplateColumns::Kind::Flag:
            if (present)
                this->*column.flag = FlagField(row, column.header);
            else if (column.flagWhenAbsent)
                this->*column.flag = this->*column.flagWhenAbsent;
            break;
        }
    }

    const bool noMount = NoMountRule.Passes(version) && FindNoCase(shortDescription, theNoMountText) >= 0;
    const unsigned slots = EightSlotsOnly.Passes(version) ? 8 : SlotCount;
    PackItem line(false, 0, 0, true);
    for (unsigned slot = 0; slot < slots; ++slot) {
        if (!line.ReadCsv(row, slot))
            continue;
        if (noMount)
            line.mount = false;
        items.push_back(line);
    }

    ClearChangedFields();
    return true;
}

bool PackItem::ReadCsv(PackTemplateRow& row, unsigned slot)
{
    const double version = theFileVersion;
    std::string name;
    for (const SlotColumnEntry& column : slotColumns) {
        bool present = column.gate.Passes(version);
        switch (column.kind) {
        case SlotColumn::Name:
            name = row.Take(SlotHeader(column, slot));
            if (EImageRenamed.Passes(version) && name == "EImage")
                name = "SA EImage";
            productId = theProductCatalog.GetProductIdByShortName(name);
            unknownName = productId == UnknownProductId ? name : std::string();
            break;
        case SlotColumn::Quantity:
            quantity = static_cast<uint32_t>(IntegerField(row, SlotHeader(column, slot), 0, MostUnsigned));
            break;
        case SlotColumn::Mono: mono = present && FlagField(row, SlotHeader(column, slot)); break;
        case SlotColumn::DroppedFlag:
            if (present)
                row.Skip();
            break;
        case SlotColumn::Mount:
            if (present) {
                mount = FlagField(row, SlotHeader(column, slot));
            } else {
                std::shared_ptr<ProductDetails> product =
                    productId == UnknownProductId ? nullptr
                                                  : theProductCatalog.FindProduct(static_cast<uint32_t>(productId));
                mount = product && product->GetMounts() != 0;
            }
            break;
        }
    }
    return !name.empty();
}

PackTemplateRead ReadPackTemplate(std::istream& in, PacksCollection& set)
{
    const FileText file = ReadFileText(in);
    TextViewStream text(file.text);
    std::string first;
    bool endOfRecord = false;
    ReadCsvField(text, first, endOfRecord);
    if (first != PackTemplateFirstField) {
        PackTemplateRead result;
        result.outcome = PackTemplateRead::Outcome::NotPackTemplate;
        return result;
    }
    PackTemplateSource source;
    source.headerEnded = endOfRecord;
    source.file = &file;
    return set.ReadCsv(text, source);
}
