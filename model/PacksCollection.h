#pragma once

#include "common/DatabaseRecord.h"
#include "model/PackDetails.h"
#include "model/PackTemplateFile.h"
#include "model/ProductTotals.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// A set of packs, the content of one pack-template file: the mount type and
// service type that apply to every pack, and the packs in display order.
class PacksCollection : public Archivable, public DatabaseRecord
{
public:
    enum Field : uint16_t
    {
        MountTypeField = 0,
        ServiceTypeField,
        FieldCount
    };

    // A file keeps at most this many packs; further rows are dropped.
    static constexpr uint32_t MaxPacks = 33;

    PacksCollection() = default;
    ~PacksCollection() override = default;

    int32_t GetMountType() const { return mountType; }
    int32_t GetServiceType() const { return serviceType; }
    void SetMountType(int32_t value) { mountType = value; }
    void SetServiceType(int32_t value) { serviceType = value; }

    const std::vector<std::shared_ptr<PackDetails>>& GetPacks() const { return packs; }
    uint32_t GetPackCount() const { return static_cast<uint32_t>(packs.size()); }

    // The set's own pack (changing it changes the set); empty when the index
    // is not below the count.
    std::shared_ptr<PackDetails> GetPack(uint32_t index) const;

    void AddPack(const std::shared_ptr<PackDetails>& pack);
    // Indexes outside the set are ignored.
    void RemovePack(int32_t index);
    void RemoveLastPack();
    // Removes every pack, the last first; the mount and service type stay.
    void RemoveAllPacks();
    // Exchanges the contents of two packs; the pack objects stay in place.
    void SwapPacks(int32_t first, int32_t second);

    // Index of the first match, or -1.
    int32_t FindPackByDescription(const std::string& text) const;
    int32_t FindPackByShortDescription(const std::string& text) const;
    int32_t FindPackContainingProduct(int32_t productId) const;

    bool IsValidForMountType(int32_t mountType) const;
    bool PackHasGroupProduct(int32_t index) const;
    bool AnyPackHasColumn30Product() const;
    bool AnyPackHasColumn31Product() const;

    // Adds the lines of the pack at packIndex into totals; a combination line
    // stands for the lines of the pack whose index is its quantity.
    void AccumulateProductTotals(ProductTotalsMap& totals, bool forceMono, uint32_t packIndex, int32_t multiplier,
                                 LineMountFilter mountFilter, ProductGroupFilter groupFilter) const;

    // Appends the postage-and-packing pack and the late-order-fee pack with
    // their prices, each unless its position is -1 or a pack of its
    // description (ignoring case) is already at that position.
    void AddStandardPacks(int32_t postageAndPackingPosition, const Money& postageAndPackingPrice,
                          int32_t lateOrderFeePosition, const Money& lateOrderFeePrice);
    // Makes this set equal to the source; the packs already present stay as
    // objects and take the source's contents.
    void Assign(const PacksCollection& source);
    // Appends to log one message per difference from this (old) set to the
    // new one. True when anything was appended.
    bool DescribeChanges(const PacksCollection& newSet, std::string& log, bool skipStandardPacks) const;

    // The pack-template file: header and one row per pack. ReadCsv expects
    // the stream right after the first field of the header, and reads each
    // row to its line end. The set changes only when the outcome is Read:
    // then it holds the first MaxPacks packs and the mount and service type
    // of the last row.
    void WriteCsv(std::ostream& out) const;
    PackTemplateRead ReadCsv(std::istream& in, const PackTemplateSource& source = {});

    // Record forms.
    std::string Describe() const override;
    void SetAllFields() override;
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override;
    void ReadFromStream(std::istream& in) override;
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override;
    bool Traverse(TraverseAction& action) override;
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

private:
    int32_t mountType = 1;
    int32_t serviceType = 2;
    std::vector<std::shared_ptr<PackDetails>> packs;
};
