#pragma once
// One product of the lab's catalogue: one product row of "ProductCatalog.csv".

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "common/DatabaseRecord.h"
#include "common/Money.h"
#include "model/ProductIds.h"

struct ProductColumn;
struct CsvRecord;
class PacksCollection;
constexpr std::size_t ProductColumnCount = 54;

// The product's yes/no fields, each a bit of the product's flags.
enum class ProductFlag : unsigned char
{
    Discontinued,
    Group,
    Special,
    Large,
    Small,
    Browse,
    DoublePrint,
    Print,
    PostSep,
    PostPr,
    PackFlag,
    SepPackScan,
    MountsPossible,
    PortCaptions,
    LandCaptions,
    Column30Flag,
    Column31Flag,
    Discnt,
    IncDis,
    Compos,
    HotF,
    SAlone,
    SplitMono,
    NoristuHF,
    CanDoMono,
    NeedsAddress,
    PrintLabelOnScan,
    Column8Flag,
};

class ProductDetails : public Archivable, public DatabaseRecord
{
public:
    // Fields in the record's order; the number is the changed-mask bit.
    static constexpr unsigned FieldCount = 54;

    ProductDetails();
    ~ProductDetails() override;
    ProductDetails(const ProductDetails&) = delete;
    ProductDetails& operator=(const ProductDetails&) = delete;

    // What a product row held beyond the product.
    struct ProductRowCheck
    {
        // Fields after the last column of the row's version hold text.
        bool textPastColumns = false;
        // The first value that no charge can use (a price beyond what Money
        // holds, an infinite or NaN number): its column's name and text; null
        // when there is none.
        const char* refusedColumn = nullptr;
        std::string refusedText;
    };

    // Reads one product row of the version in theFileVersion, up to its line
    // end: fields the row lacks read as empty. Answers false when the stream
    // is not good or the row's first field (the long name) is empty, and when
    // the row ends before its ID.
    bool ReadCsv(std::istream& in);
    // The same from a row already read; check tells what else it held.
    bool ReadCsv(const CsvRecord& row, ProductRowCheck& check);
    // Writes every column of a row, without its line end.
    void WriteCsv(std::ostream& out) const;

    // Copies the 54 fields; record ID and changed mask stay as they are.
    void CopyFrom(const ProductDetails& other);

    bool IsSpecialProduct() const;

    // Any yes/no field by its flag, as the column table names it.
    bool Flag(ProductFlag flag) const { return (flags & FlagBit(flag)) != 0; }
    const std::string& GetLongName() const { return longName; }
    const std::string& GetMediumName() const { return mediumName; }
    const std::string& GetShortName() const { return shortName; }
    bool IsDiscontinued() const { return Flag(ProductFlag::Discontinued); }
    std::uint32_t GetId() const { return id; }
    std::uint32_t GetOrder() const { return order; }
    Money GetFullPrice() const { return full; }
    Money GetDataPrice() const { return data; }
    Money GetReturnPrice() const { return ret; }
    bool IsGroup() const { return Flag(ProductFlag::Group); }
    bool IsSpecial() const { return Flag(ProductFlag::Special); }
    std::int32_t GetMounts() const { return mounts; }
    bool GetMountsPossible() const { return Flag(ProductFlag::MountsPossible); }
    std::uint32_t GetMntSize() const { return mntSize; }
    bool GetColumn30Flag() const { return Flag(ProductFlag::Column30Flag); }
    bool GetColumn31Flag() const { return Flag(ProductFlag::Column31Flag); }
    bool IsDiscounted() const { return Flag(ProductFlag::Discnt); }
    bool IsIncludedInDiscount() const { return Flag(ProductFlag::IncDis); }
    bool IsCompos() const { return Flag(ProductFlag::Compos); }
    bool IsStandAlone() const { return Flag(ProductFlag::SAlone); }
    bool GetCanDoMono() const { return Flag(ProductFlag::CanDoMono); }
    double GetPricePercent() const { return pricePercent; }
    std::uint32_t GetNonSAProductId() const { return nonSAProductId; }

    // The price for a service (0 Return, 1 Data, 2 Full, else 0 pence). In
    // Full Service a PricePercent above 0 raises the Full price to that share
    // of packPrice when the share is higher.
    Money GetServicePrice(std::int32_t serviceType, const Money& packPrice) const;
    // The same, packPrice being the retail price of the first pack of the set
    // that holds a line of this product (0 pence when none does).
    Money GetServicePriceInSet(std::int32_t serviceType, const PacksCollection& set) const;

    // Record operations.
    std::string Describe() const override;
    void SetAllFields() override;
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override;
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override;
    void ReadFromStream(std::istream& in) override;
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

private:
    static constexpr std::uint32_t FlagBit(ProductFlag flag) { return std::uint32_t{1} << static_cast<unsigned>(flag); }
    void SetFlag(ProductFlag flag, bool on)
    {
        flags = (flags & ~FlagBit(flag)) | (static_cast<std::uint32_t>(on) << static_cast<unsigned>(flag));
    }

    // The column table names the fields other than texts and flags by member.
    friend const std::array<ProductColumn, ProductColumnCount>& ProductColumns();

    // Grouped by type, widest first, so that the product carries no padding.
    std::string longName;
    std::string mediumName;
    std::string shortName;
    std::string column4Text;
    std::string column5Text;
    Money full;
    Money data;
    Money ret;
    double pricePercent = 0.0;
    std::uint32_t id = 0;
    std::uint32_t order = 0;
    std::uint32_t inches = 0;
    std::int32_t mounts = 0;
    std::uint32_t mntSize = 0;
    std::uint32_t portCapSep = 0;
    std::uint32_t landCapSep = 0;
    std::int32_t printChannel = 0;
    std::int32_t doublePrintChannel = 0;
    std::int32_t lCapPrintChannel = 0;
    std::int32_t pCapPrintChannel = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t printMethod = 0;
    std::int32_t specPrintMethod = 0;
    std::uint32_t nonSAProductId = 0;
    std::int32_t numMultiImages = 1;
    // The flags, one bit each (ProductFlag), so that the product stays small;
    // MountsPossible and PrintLabelOnScan are on in a new product.
    std::uint32_t flags = FlagBit(ProductFlag::MountsPossible) | FlagBit(ProductFlag::PrintLabelOnScan);
};
