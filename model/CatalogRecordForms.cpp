// The record operations of the catalogue classes that the record framework
// asks of every record: description, marking every field, cloning, and the
// stream and archive forms.

#include <stdexcept>

#include "common/NumberConversion.h"
#include "model/MountData.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"

namespace {

void SetFields(DatabaseRecord& record, unsigned count)
{
    for (unsigned field = 0; field < count; ++field)
        record.SetFieldChanged(static_cast<std::uint16_t>(field));
}

std::string RecordId(const DatabaseRecord& record)
{
    return UIntToString(static_cast<std::uint32_t>(record.GetRecordId()), 0);
}

// The catalogue's records are never written to or read from a record stream
// or an archive by this program; these forms are not available.
[[noreturn]] void NoRecordForm(const char* what)
{
    throw std::logic_error(std::string(what) + ": the record stream and archive forms are not available");
}

// Clone target: the target when it is of the class, a new record when there
// is none, else none.
template <class Record>
Record* CloneTarget(DatabaseRecord* target)
{
    if (!target)
        return new Record;
    return dynamic_cast<Record*>(target);
}

} // namespace

// ---- ProductDetails ----

std::string ProductDetails::Describe() const
{
    return "ProductDetails: " + RecordId(*this) + ": " + mediumName;
}

void ProductDetails::SetAllFields() { SetFields(*this, FieldCount); }

DatabaseRecord* ProductDetails::CloneInto(DatabaseRecord* target) const
{
    ProductDetails* copy = CloneTarget<ProductDetails>(target);
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

void ProductDetails::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("ProductDetails"); }
void ProductDetails::ReadFromStream(std::istream&) { NoRecordForm("ProductDetails"); }
CArchive& ProductDetails::Store(CArchive&) const { NoRecordForm("ProductDetails"); }
CArchive& ProductDetails::Load(CArchive&) { NoRecordForm("ProductDetails"); }

// ---- MountSizeData ----

std::string MountSizeData::Describe() const
{
    return "MountSizeData: " + RecordId(*this) + ": " + name;
}

void MountSizeData::SetAllFields() { SetFields(*this, 3); }

DatabaseRecord* MountSizeData::CloneInto(DatabaseRecord* target) const
{
    MountSizeData* copy = CloneTarget<MountSizeData>(target);
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

void MountSizeData::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("MountSizeData"); }
void MountSizeData::ReadFromStream(std::istream&) { NoRecordForm("MountSizeData"); }
CArchive& MountSizeData::Store(CArchive&) const { NoRecordForm("MountSizeData"); }
CArchive& MountSizeData::Load(CArchive&) { NoRecordForm("MountSizeData"); }

// ---- MountData ----

std::string MountData::Describe() const { return "MountData: " + RecordId(*this); }

void MountData::SetAllFields() { SetFields(*this, 1); }

DatabaseRecord* MountData::CloneInto(DatabaseRecord* target) const
{
    MountData* copy = CloneTarget<MountData>(target);
    if (copy && copy != this)
        copy->descriptions = descriptions; // the sizes are not part of the clone
    return copy;
}

void MountData::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("MountData"); }
void MountData::ReadFromStream(std::istream&) { NoRecordForm("MountData"); }
CArchive& MountData::Store(CArchive&) const { NoRecordForm("MountData"); }
CArchive& MountData::Load(CArchive&) { NoRecordForm("MountData"); }

// ---- ProductCatalog ----

std::string ProductCatalog::Describe() const
{
    return "ProductCatalog: " + RecordId(*this) + ": " + name;
}

void ProductCatalog::SetAllFields() { SetFields(*this, FieldCount); }

DatabaseRecord* ProductCatalog::CloneInto(DatabaseRecord* target) const
{
    ProductCatalog* copy = CloneTarget<ProductCatalog>(target);
    if (copy && copy != this)
        copy->CopySettingsFrom(*this); // not the products, not the mount table
    return copy;
}

void ProductCatalog::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("ProductCatalog"); }
void ProductCatalog::ReadFromStream(std::istream&) { NoRecordForm("ProductCatalog"); }
CArchive& ProductCatalog::Store(CArchive&) const { NoRecordForm("ProductCatalog"); }
CArchive& ProductCatalog::Load(CArchive&) { NoRecordForm("ProductCatalog"); }
