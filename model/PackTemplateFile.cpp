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

#include <cstdlib>
#include <ios>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>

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

// Typed fields whose text is not a number read as 0.
uint32_t ReadUnsignedField(std::istream& in)
{
    uint32_t value = 0;
    ReadCsvUnsigned(in, value);
    return value;
}

int32_t ReadIntField(std::istream& in)
{
    int32_t value = 0;
    ReadCsvInt(in, value);
    return value;
}

bool ReadBoolField(std::istream& in)
{
    bool value = false;
    ReadCsvBool(in, value);
    return value;
}

// Passes over blanks and line ends; true when the data ends after them.
bool OnlyBlankLinesRemain(std::istream& in)
{
    for (;;) {
        const std::istream::int_type c = in.peek();
        if (c == std::istream::traits_type::eof())
            return true;
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t')
            return false;
        in.get();
    }
}

std::string ReadTextField(std::istream& in)
{
    std::string text;
    ReadCsvField(in, text);
    return text;
}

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

const std::string& PackTemplateHeader()
{
    static const std::string header = [] {
        std::string text;
        auto add = [&text](const std::string& name) {
            if (!text.empty())
                text += ',';
            text += name;
        };
        for (const SetColumnEntry& column : setColumns)
            if (IsWritten(column.gate))
                add(column.header);
        for (const PackTemplateColumns::Column& column : PackTemplateColumns::columns)
            if (IsWritten(column.gate))
                add(column.header);
        for (unsigned slot = 0; slot < SlotCount; ++slot)
            for (const SlotColumnEntry& column : slotColumns)
                if (IsWritten(column.gate))
                    add(slot == 0 ? std::string(column.header) : column.header + std::to_string(slot));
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

void PacksCollection::ReadCsv(std::istream& in)
{
    in.ignore(1024, '\n');
    packs.clear();

    while (in.good()) {
        std::string first;
        bool endOfRecord = false;
        ReadCsvField(in, first, endOfRecord);
        if (in.fail())
            break;
        if (first == "{EndPacks}" || first == "{EndReorderPacks}")
            break;
        // Blank lines at the end of the data (a lone CR among them) are no
        // row, and neither is a row cut short after its first field: either
        // would make an empty pack and take the set's types.
        if (in.eof() || (endOfRecord && OnlyBlankLinesRemain(in)))
            break;

        for (const SetColumnEntry& column : setColumns) {
            if (column.kind == SetColumn::Version) {
                // Text that is no number leaves the version as it was (also
                // in the parenthesised form, which the parser would negate).
                double version = theFileVersion;
                if (StringToDouble(first, version))
                    theFileVersion = version;
                continue;
            }
            bool present = column.gate.Passes(theFileVersion);
            switch (column.kind) {
            case SetColumn::MountType:
                mountType = present ? static_cast<int32_t>(ReadUnsignedField(in)) : column.valueWhenAbsent;
                break;
            case SetColumn::ServiceType: serviceType = present ? ReadIntField(in) : column.valueWhenAbsent; break;
            case SetColumn::Dropped:
                if (present)
                    ReadIntField(in);
                break;
            case SetColumn::Version: break;
            }
        }

        // Rows beyond the last kept pack are read all the same, so the set's
        // mount and service type are those of the last row.
        auto pack = std::make_shared<PackDetails>();
        if (pack->ReadCsv(in) && packs.size() < MaxPacks)
            packs.push_back(pack);
    }

    ClearChangedFields();
}

bool PackDetails::ReadCsv(std::istream& in)
{
    const double version = theFileVersion;
    for (const PackTemplateColumns::Column& column : PackTemplateColumns::columns) {
        bool present = column.gate.Passes(version);
        switch (column.kind) {
        case PackTemplateColumns::Kind::Description: description = ReadTextField(in); break;
        case PackTemplateColumns::Kind::ShortDescription: shortDescription = ReadTextField(in); break;
        case PackTemplateColumns::Kind::Price: {
            double pounds = 0.0;
            ReadCsvDouble(in, pounds);
            price = Money(pounds);
            break;
        }
        case PackTemplateColumns::Kind::Flag:
            if (present)
                this->*column.flag = ReadBoolField(in);
            else if (column.flagWhenAbsent)
                this->*column.flag = this->*column.flagWhenAbsent;
            break;
        }
    }

    const bool noMount = NoMountRule.Passes(version) && FindNoCase(shortDescription, theNoMountText) >= 0;
    const unsigned slots = EightSlotsOnly.Passes(version) ? 8 : SlotCount;
    PackItem line(false, 0, 0, true);
    for (unsigned slot = 0; slot < slots; ++slot) {
        if (!line.ReadCsv(in))
            continue;
        if (noMount)
            line.mount = false;
        items.push_back(line);
    }

    ClearChangedFields();
    return true;
}

bool PackItem::ReadCsv(std::istream& in)
{
    const double version = theFileVersion;
    std::string name;
    for (const SlotColumnEntry& column : slotColumns) {
        bool present = column.gate.Passes(version);
        switch (column.kind) {
        case SlotColumn::Name:
            ReadCsvField(in, name);
            if (!in.good())
                return false;
            if (EImageRenamed.Passes(version) && name == "EImage")
                name = "SA EImage";
            productId = theProductCatalog.GetProductIdByShortName(name);
            unknownName = productId == UnknownProductId ? name : std::string();
            break;
        case SlotColumn::Quantity: quantity = ReadUnsignedField(in); break;
        case SlotColumn::Mono: mono = present && ReadBoolField(in); break;
        case SlotColumn::DroppedFlag:
            if (present)
                ReadBoolField(in);
            break;
        case SlotColumn::Mount:
            if (present) {
                mount = ReadBoolField(in);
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
