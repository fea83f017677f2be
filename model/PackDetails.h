#pragma once

#include "common/DatabaseRecord.h"
#include "common/Money.h"
#include "model/PackItem.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class PackTemplateRow;

// One priced offer of a pack set: up to ten product lines (the class itself
// sets no limit), two descriptions, the retail price and six option flags.
class PackDetails : public Archivable, public DatabaseRecord
{
public:
    // Field numbers: the changed-mask bits and the stream field ids.
    enum Field : uint16_t
    {
        ItemsField = 0,
        DescriptionField,
        ShortDescriptionField,
        PriceField,
        NoPrintFormField,
        NoPrintWebField,
        NoPandPField,
        AddOnField,
        NoQtyDiscountField,
        ImageMixinField,
        FieldCount
    };

    PackDetails() = default;
    ~PackDetails() override = default;

    const std::vector<PackItem>& GetItems() const { return items; }
    const std::string& GetDescription() const { return description; }
    const std::string& GetShortDescription() const { return shortDescription; }
    Money GetPrice() const { return price; }
    void SetPrice(const Money& amount) { price = amount; }

    bool GetNoPrintForm() const { return NoPrintForm; }
    bool GetNoPrintWeb() const { return NoPrintWeb; }
    bool GetNoPandP() const { return NoPandP; }
    bool GetAddOn() const { return AddOn; }
    bool GetNoQtyDiscount() const { return NoQtyDiscount; }
    bool GetImageMixin() const { return ImageMixin; }
    void SetNoPrintForm(bool value) { NoPrintForm = value; }
    void SetNoPrintWeb(bool value) { NoPrintWeb = value; }
    void SetNoPandP(bool value) { NoPandP = value; }
    void SetAddOn(bool value) { AddOn = value; }
    void SetNoQtyDiscount(bool value) { NoQtyDiscount = value; }
    void SetImageMixin(bool value) { ImageMixin = value; }

    // Both store the text trimmed and collapsed; no changed bit is set.
    void SetDescription(const std::string& text);
    void SetShortDescription(const std::string& text);

    // Appends a line and marks the lines changed.
    void AddItem(const PackItem& item);

    // Makes this pack's content equal to the source's (descriptions trimmed and
    // collapsed) and marks the lines changed; record ID and owner stay. Safe
    // when the source is this pack.
    void CopyFrom(const PackDetails& source);
    // Whether other holds what CopyFrom copies: the descriptions, the price,
    // the six flags and the lines, each line's product name included.
    bool HasSameContent(const PackDetails& other) const;

    bool ContainsProduct(int32_t productId) const;
    uint32_t GetProductQuantity(int32_t productId) const;

    // Predicates on the catalogue properties of the lines' products; a line
    // whose product the catalogue lacks has none of them.
    bool HasStandAloneProduct() const;
    bool ContainsStandAloneProduct() const;
    bool HasGroupProduct() const;
    bool HasComposProduct() const;
    bool HasColumn30Product() const;
    bool HasColumn31Product() const;
    bool HasSpecialProduct() const;

    // False when a mounted line's product has no mount price above 0 for the
    // mount type.
    bool IsValidForMountType(int32_t mountType) const;

    // Appends to log one message per difference from this (old) pack to the
    // new one; with skipStandardPacks, nothing for the two standard packs.
    // True when anything was appended.
    bool DescribeChanges(const PackDetails& newPack, std::string& log, bool skipStandardPacks) const;

    // The pack-template row from the Description column on; reading is
    // always true.
    void WriteCsv(std::ostream& out) const;
    bool ReadCsv(PackTemplateRow& row);

    // Record forms.
    std::string Describe() const override;
    void SetAllFields() override;
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override;
    void ReadFromStream(std::istream& in) override;
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override;
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

private:
    template <typename Predicate>
    bool AnyProduct(Predicate predicate) const;

    friend struct PackTemplateColumns;

    std::vector<PackItem> items;
    std::string description;
    std::string shortDescription;
    Money price;
    bool NoPrintForm = false;
    bool NoPrintWeb = false;
    bool NoPandP = false;
    bool AddOn = false;
    bool NoQtyDiscount = false;
    bool ImageMixin = false;
};
