// The record operations of the catalogue classes that the record framework
// asks of every record: description, marking every field, cloning,
// traversal, and the stream and archive forms.

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <type_traits>
#include <variant>

#include "common/ArchiveHelpers.h"
#include "common/RecordStream.h"
#include "model/FileVersion.h"
#include "model/MountData.h"
#include "model/ProductCatalog.h"
#include "model/ProductColumns.h"
#include "model/ProductDetails.h"
#include "model/RecordOperations.h"

namespace {

// Archives older than this hold no record IDs.
constexpr double RecordIdAbove = 2.2;

// Store always writes the ID first, so only loading needs the version check. For an archive of
// version 2.2 or older nothing is read here, and the record keeps the ID it had.
void LoadRecordId(CArchive& archive, DatabaseRecord& record)
{
    // The version comes from FileVersionAbove, not from anything read from this archive here.
    if (!FileVersionAbove(RecordIdAbove))
        return;
    std::int32_t id = 0;
    archive >> id;
    record.SetRecordId(id);
}

// Stream and archive forms of a single value, by its type: texts as the
// stream's counted bytes or the archive's framework string, flags as one
// byte, numbers in their width, amounts as pence.
template <class T>
void WriteValue(DatabaseRecord& record, bool changedOnly, std::ostream& out, const T& value, std::uint16_t field)
{
    // The branch is chosen at compile time, so any type other than text or Money must be one that
    // WriteFieldValue accepts.
    if constexpr (std::is_same_v<T, std::string>)
        record.WriteFieldString(changedOnly, out, value, field);
    else if constexpr (std::is_same_v<T, Money>)
        record.WriteFieldMoney(changedOnly, out, value, field);
    else
        record.WriteFieldValue(changedOnly, out, value, field);
}

template <class T>
void ReadValue(const DatabaseRecord& record, std::istream& in, T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        record.ReadFieldString(in, value);
    else if constexpr (std::is_same_v<T, Money>)
        record.ReadFieldMoney(in, value);
    else
        record.ReadFieldValue(in, value);
}

template <class T>
void StoreValue(CArchive& archive, const T& value)
{
    // A bool goes through a single byte, not through the archive's own bool form. LoadValue
    // mirrors each branch, so the two must change together.
    if constexpr (std::is_same_v<T, bool>)
        StoreArchiveByte(archive, value);
    else if constexpr (std::is_same_v<T, Money>)
        value.Store(archive);
    else
        archive << value;
}

template <class T>
void LoadValue(CArchive& archive, T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        LoadArchiveByte(archive, value);
    else if constexpr (std::is_same_v<T, Money>)
        value.Load(archive);
    else
        archive >> value;
}

// The product's columns by field number, the stream's order.
const std::array<const ProductColumn*, ProductDetails::FieldCount>& ProductFields()
{
    // Built once, on first use. Each column lands at the index of its field number, so the array
    // is in field order whatever order ProductColumns() has. A column's field must be below
    // FieldCount.
    static const auto fields = [] {
        std::array<const ProductColumn*, ProductDetails::FieldCount> byField{};
        for (const ProductColumn& column : ProductColumns())
            byField[column.field] = &column;
        return byField;
    }();
    return fields;
}

// Special is worked out by the lab's own software and is no part of the
// archive form.
constexpr unsigned SpecialField = 13;

} // namespace

// ---- ProductDetails ----

std::string ProductDetails::Describe() const
{
    std::string text = "ProductDetails: " + RecordIdText(*this) + ": ";
    text += GetMediumName();
    return text;
}

void ProductDetails::SetAllFields()
{
    SetFieldsChanged(*this, FieldCount);
}

DatabaseRecord* ProductDetails::CloneInto(DatabaseRecord* target) const
{
    ProductDetails* copy = CloneTarget<ProductDetails>(target);
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

void ProductDetails::WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker)
{
    for (const ProductColumn* column : ProductFields()) {
        const auto field = static_cast<std::uint16_t>(column->field);
        std::visit(
            [&](auto member) {
                // A flag has no member to point at, so its value is taken through Flag and written
                // as a bool.
                if constexpr (std::is_same_v<decltype(member), ProductFlag>)
                    WriteValue(*this, changedOnly, out, Flag(member), field);
                else
                    WriteValue(*this, changedOnly, out, this->*member, field);
            },
            column->member);
    }
    // The end marker is field number FieldCount, one past the last field.
    if (writeEndMarker)
        WriteFieldNumber(out, FieldCount);
}

void ProductDetails::ReadFromStream(std::istream& in)
{
    ReadLeafFromStream(*this, in, FieldCount, FieldMaskRule::PerField, [&](std::uint16_t field) {
        std::visit(
            [&](auto member) {
                // A flag is read into a bool that starts as its current value, then set through
                // SetFlag, because there is no member to read into.
                if constexpr (std::is_same_v<decltype(member), ProductFlag>) {
                    bool on = Flag(member);
                    ReadValue(*this, in, on);
                    SetFlag(member, on);
                } else {
                    ReadValue(*this, in, this->*member);
                }
            },
            ProductFields()[field]->member);
    });
}

CArchive& ProductDetails::Store(CArchive& archive) const
{
    // The record ID goes first, and LoadRecordId reads it back only for versions above 2.2. After
    // it, field 13 is left out here and in Load alike.
    archive << GetRecordId();
    for (const ProductColumn* column : ProductFields()) {
        if (column->field == SpecialField)
            continue;
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), ProductFlag>)
                    StoreValue(archive, Flag(member));
                else
                    StoreValue(archive, this->*member);
            },
            column->member);
    }
    return archive;
}

CArchive& ProductDetails::Load(CArchive& archive)
{
    LoadRecordId(archive, *this);
    // The archive holds the fields of the columns the CSV row of the same
    // version holds, in field order.
    for (const ProductColumn* column : ProductFields()) {
        if (column->field == SpecialField)
            continue;
        // A column that the archive's version lacks reads nothing, and its field keeps its value.
        // The exception is a column marked OnForOldSepPackScanProducts, whose flag is switched on
        // for the two listed product IDs. Such a column must hold a flag, or std::get throws
        // std::bad_variant_access.
        if (column->IsPresent())
            std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<decltype(member), ProductFlag>) {
                        bool on = Flag(member);
                        LoadValue(archive, on);
                        SetFlag(member, on);
                    } else {
                        LoadValue(archive, this->*member);
                    }
                },
                column->member);
        else if (column->absent == WhenColumnAbsent::OnForOldSepPackScanProducts &&
                 (id == OldSepPackScanProductIdA || id == OldSepPackScanProductIdB))
            SetFlag(std::get<ProductFlag>(column->member), true);
    }
    // Loaded values are the record's saved state, so none of them counts as changed afterwards.
    ClearChangedFields();
    return archive;
}

// ---- MountSizeData ----

std::string MountSizeData::Describe() const
{
    return "MountSizeData: " + RecordIdText(*this) + ": " + name;
}

void MountSizeData::SetAllFields()
{
    SetFieldsChanged(*this, 3);
}

DatabaseRecord* MountSizeData::CloneInto(DatabaseRecord* target) const
{
    MountSizeData* copy = CloneTarget<MountSizeData>(target);
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

void MountSizeData::WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker)
{
    // The stream order is name, prices and codes as fields 0 to 2, with end marker 3. The archive
    // order in Store and Load is prices, name, codes. Each form must keep its own order.
    WriteFieldString(changedOnly, out, name, 0);
    WriteFieldVector(changedOnly, out, prices, 1);
    WriteFieldVector(changedOnly, out, codes, 2);
    if (writeEndMarker)
        WriteFieldNumber(out, 3);
}

void MountSizeData::ReadFromStream(std::istream& in)
{
    ReadLeafFromStream(*this, in, 3, FieldMaskRule::WholeMask, [&](std::uint16_t field) {
        // Any field number other than 0 and 1 is read as the codes.
        if (field == 0)
            ReadFieldString(in, name);
        else if (field == 1)
            ReadFieldVector(in, prices);
        else
            ReadFieldVector(in, codes);
    });
}

CArchive& MountSizeData::Store(CArchive& archive) const
{
    return archive << GetRecordId() << prices << name << codes;
}

CArchive& MountSizeData::Load(CArchive& archive)
{
    LoadRecordId(archive, *this);
    // The same order as Store: prices before name.
    archive >> prices >> name >> codes;
    ClearChangedFields();
    return archive;
}

// ---- MountData ----

std::string MountData::Describe() const
{
    return "MountData: " + RecordIdText(*this);
}

void MountData::SetAllFields()
{
    SetFieldsChanged(*this, 1);
}

DatabaseRecord* MountData::CloneInto(DatabaseRecord* target) const
{
    MountData* copy = CloneTarget<MountData>(target);
    if (copy && copy != this)
        copy->descriptions = descriptions; // the sizes are not part of the clone
    return copy;
}

bool MountData::Traverse(TraverseAction& action)
{
    // Only the mount data itself is visited; its sizes are not. False is returned whatever Visit
    // gave.
    action.Visit(this);
    return false;
}

void MountData::WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker)
{
    WriteFieldVector(changedOnly, out, descriptions, 0);
    if (writeEndMarker)
        WriteFieldNumber(out, 1);
}

void MountData::ReadFromStream(std::istream& in)
{
    // The sizes arrive through ReadContainerFromStream as children of class ctMountSizeData.
    // Whatever field an update names, the descriptions are read.
    ReadContainerFromStream(*this, in, sizes, ctMountSizeData, 1,
                            [&](std::uint16_t) { ReadFieldVector(in, descriptions); });
}

CArchive& MountData::Store(CArchive& archive) const
{
    // The size count goes out as 32 bits. Each size then follows in its own archive form with its
    // own record ID, and the descriptions come last, the order Load reads back.
    archive << GetRecordId() << static_cast<std::uint32_t>(sizes.size());
    for (const auto& size : sizes)
        size->Store(archive);
    return archive << descriptions;
}

CArchive& MountData::Load(CArchive& archive)
{
    LoadRecordId(archive, *this);
    // Emptied first, so a load replaces the sizes instead of adding to them.
    sizes.clear();
    std::uint32_t count = 0;
    archive >> count;
    // Each size is appended once loaded: a count beyond the data ends with
    // the archive's end-of-data exception, not with a huge table.
    for (std::uint32_t i = 0; i < count; ++i) {
        auto size = std::make_shared<MountSizeData>();
        size->Load(archive);
        sizes.push_back(std::move(size));
    }
    archive >> descriptions;
    ClearChangedFields();
    return archive;
}

// ---- ProductCatalog ----

// One of the catalogue's twelve settings as its stream field (field number =
// its place in the table + 1, after the name) and its archive item, with the
// version after which archives hold it.
struct CatalogueRecordField
{
    std::variant<double ProductCatalog::*, std::uint32_t ProductCatalog::*, Money ProductCatalog::*> member;
    // When empty, every archive holds the setting; otherwise only archives of a version above this
    // number do.
    std::optional<double> above;

    static const std::array<CatalogueRecordField, 12>& Settings()
    {
        using C = ProductCatalog;
        // This order fixes both the stream field numbers (discount is 1, overseasSurcharge is 12)
        // and the archive order, so a new setting goes at the end. For example, loading a version
        // 2.05 archive reads catalogReorderCharge (above 2.0463) but not nonStandaloneSurcharge
        // (2.054) or any setting after it with a later version.
        static const std::array<CatalogueRecordField, 12> settings = {{
            {&C::discount, {}},
            {&C::discountReduction, {}},
            {&C::maxDiscountProducts, {}},
            {&C::customReorderCharge, {}},
            {&C::catalogReorderCharge, 2.0463},
            {&C::minimumOrder, {}},
            {&C::retouchCharge, {}},
            {&C::nonCrpSurcharge, 2.0297},
            {&C::nonStandaloneSurcharge, 2.054},
            {&C::hardbackCharge, 2.351},
            {&C::vatRate, 2.354},
            {&C::overseasSurcharge, 2.391},
        }};
        return settings;
    }
};

std::string ProductCatalog::Describe() const
{
    return "ProductCatalog: " + RecordIdText(*this) + ": " + name;
}

void ProductCatalog::SetAllFields()
{
    SetFieldsChanged(*this, FieldCount);
}

DatabaseRecord* ProductCatalog::CloneInto(DatabaseRecord* target) const
{
    ProductCatalog* copy = CloneTarget<ProductCatalog>(target);
    if (copy && copy != this)
        copy->CopySettingsFrom(*this); // not the products, not the mount table
    return copy;
}

bool ProductCatalog::Traverse(TraverseAction& action)
{
    // parentId is saved only after Visit, so Visit sees the caller's parent, while the products
    // below see this catalogue's record ID.
    const bool visited = action.Visit(this);
    const std::int32_t parentId = action.parentId;
    action.parentId = GetRecordId();
    // When Visit gives false, the parent ID is restored and no product is visited.
    if (!visited) {
        action.parentId = parentId;
        return false;
    }
    // The class type is set to products for the children and restored afterwards. The loop stops
    // at the first product whose Traverse gives false, and the result is false on every path.
    const std::uint8_t classType = action.SetClassType(ctProductDetails);
    bool goOn = true;
    for (auto it = map.begin(); goOn && it != map.end(); ++it)
        goOn = it->second->Traverse(action);
    action.classType = classType;
    action.parentId = parentId;
    return false;
}

void ProductCatalog::WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker)
{
    WriteFieldString(changedOnly, out, name, 0);
    // The name is field 0, so the settings take fields 1 to 12 in table order, the numbers that
    // ReadFromStream maps back with field - 1.
    std::uint16_t field = 1;
    for (const CatalogueRecordField& setting : CatalogueRecordField::Settings()) {
        std::visit([&](auto member) { WriteValue(*this, changedOnly, out, this->*member, field); }, setting.member);
        ++field;
    }
    if (writeEndMarker)
        WriteFieldNumber(out, FieldCount);
}

void ProductCatalog::ReadFromStream(std::istream& in)
{
    (void)DatabaseCommsManager::Instance();
    // A stream that is already faulty is refused, as by every other reader.
    if (!in.good())
        ThrowReadError(ReadErrorKind::Plain);
    // The catalogue's command byte is a formatted read: white space before it
    // is skipped when the stream skips white space.
    char command = 0;
    // A stream that ends before the command byte gives a quiet return, not an error.
    if (!(in >> command))
        return;
    // Both reads must succeed: the class type as one byte, then the record ID as 32 bits.
    const auto readChild = [&](std::uint8_t& classType, std::int32_t& recordId) {
        return !ReadFieldValue(in, classType).fail() && !ReadFieldValue(in, recordId).fail();
    };
    std::uint8_t classType = 0;
    std::int32_t recordId = 0;
    // An unknown command byte is ignored, as is a failed read of the class type or the record ID.
    switch (static_cast<StreamCommand>(command)) {
    case StreamCommand::AddChild:
        if (!readChild(classType, recordId))
            return;
        // The mount data is the catalogue's own member and is read in place. A class type that is
        // neither mount data nor product reads nothing further.
        if (classType == ctMountData) {
            mountData.OnStreamId(recordId);
            mountData.OnCreatedFromStream();
            mountData.ReadFromStream(in);
        } else if (classType == ctProductDetails) {
            auto product = std::make_shared<ProductDetails>();
            product->OnStreamId(recordId);
            product->OnCreatedFromStream();
            product->ReadFromStream(in);
            // An ID already present keeps its product.
            const std::uint32_t id = product->GetId();
            // The key is the product's own ID from its fields, not the stream's record ID. Short
            // names are reindexed only when a product was added.
            if (map.emplace(id, std::move(product)).second)
                IndexShortNames();
        }
        break;
    case StreamCommand::RemoveChild:
        // Only products can be removed. The map is keyed by product ID, so the record ID is sought
        // one entry at a time.
        if (!readChild(classType, recordId) || classType != ctProductDetails)
            return;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it->second->GetRecordId() == recordId) {
                it->second->OnRemovedByStream();
                // erase invalidates it, so the loop must break at once; only the first match is
                // removed.
                map.erase(it);
                IndexShortNames();
                break;
            }
        }
        break;
    case StreamCommand::FieldUpdates:
        ReadFieldUpdates(in, FieldCount, FieldMaskRule::PerField, [&](std::uint16_t field) {
            if (field == 0) {
                ReadFieldString(in, name);
                return;
            }
            // Field n above 0 is the setting at n - 1 in the table; for example, field 11 is
            // vatRate.
            std::visit([&](auto member) { ReadValue(*this, in, this->*member); },
                       CatalogueRecordField::Settings()[field - 1u].member);
        });
        break;
    default: break;
    }
}

CArchive& ProductCatalog::Store(CArchive& archive) const
{
    // Products, then the mount data, then the name and all twelve settings. Load reads in this
    // order, so the two must change together.
    archive << GetRecordId() << static_cast<std::uint32_t>(map.size());
    for (const auto& entry : map)
        entry.second->Store(archive);
    mountData.Store(archive);
    archive << name;
    for (const CatalogueRecordField& setting : CatalogueRecordField::Settings())
        std::visit([&](auto member) { StoreValue(archive, this->*member); }, setting.member);
    return archive;
}

CArchive& ProductCatalog::Load(CArchive& archive)
{
    LoadRecordId(archive, *this);
    // Cleared first, so a load replaces the products. When two products share an ID, emplace keeps
    // the first.
    map.clear();
    std::uint32_t count = 0;
    archive >> count;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto product = std::make_shared<ProductDetails>();
        product->Load(archive);
        const std::uint32_t id = product->GetId();
        map.emplace(id, std::move(product));
    }
    mountData.Load(archive);
    archive >> name;
    for (const CatalogueRecordField& setting : CatalogueRecordField::Settings()) {
        // A setting that the archive lacks keeps its current value.
        if (!setting.above || FileVersionAbove(*setting.above))
            std::visit([&](auto member) { LoadValue(archive, this->*member); }, setting.member);
    }
    AddMissingFromGlobal();
    // For example, a product with full, data and return prices all 0, not discontinued and not one
    // of the two listed IDs is replaced as a whole by the global product, not only in its prices.
    if (FileVersionBelow(2.039)) {
        // Archives of that time left the prices of most products at 0: they
        // take the global catalogue's product of the same ID, when it has one.
        for (auto& entry : map) {
            ProductDetails& product = *entry.second;
            if (product.GetFullPrice().GetPence() != 0 || product.GetDataPrice().GetPence() != 0 ||
                product.GetReturnPrice().GetPence() != 0 || product.IsDiscontinued() ||
                product.GetId() == CombiProductId || product.GetId() == ZeroPriceKeptProductId)
                continue;
            const auto global = theProductCatalog.FindProduct(product.GetId());
            // The address check keeps the global catalogue from copying a product onto itself when
            // it is the catalogue being loaded.
            if (global && global.get() != &product)
                product.CopyFrom(*global);
        }
    }
    // Short names are indexed once, after all the steps above have changed the products.
    IndexShortNames();
    // The changes above count as loaded state, not as edits.
    ClearChangedFields();
    return archive;
}
