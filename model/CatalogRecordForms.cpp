// The record operations of the catalogue classes that the record framework
// asks of every record: description, marking every field, cloning, and the
// stream and archive forms.

#include "model/MountData.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"
#include "model/RecordOperations.h"

// ---- ProductDetails ----

std::string ProductDetails::Describe() const
{
    // The text is the class name, the record's ID as RecordIdText gives it, and the medium name,
    // each after a colon and a space.
    return "ProductDetails: " + RecordIdText(*this) + ": " + mediumName;
}

// The count given to SetFieldsChanged is the record's field count: FieldCount for a product, 3 for
// a mount size and 1 for mount data.
void ProductDetails::SetAllFields() { SetFieldsChanged(*this, FieldCount); }

DatabaseRecord* ProductDetails::CloneInto(DatabaseRecord* target) const
{
    // When CloneTarget gives no ProductDetails, null is returned and nothing is copied.
    ProductDetails* copy = CloneTarget<ProductDetails>(target);
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

// Every stream and archive form of these classes goes to NoRecordForm with the class name; none of
// them reads or writes record data here.
void ProductDetails::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("ProductDetails"); }
void ProductDetails::ReadFromStream(std::istream&) { NoRecordForm("ProductDetails"); }
CArchive& ProductDetails::Store(CArchive&) const { NoRecordForm("ProductDetails"); }
CArchive& ProductDetails::Load(CArchive&) { NoRecordForm("ProductDetails"); }

// ---- MountSizeData ----

std::string MountSizeData::Describe() const
{
    // The same text form as the product's, with the size's name last.
    return "MountSizeData: " + RecordIdText(*this) + ": " + name;
}

void MountSizeData::SetAllFields() { SetFieldsChanged(*this, 3); }

DatabaseRecord* MountSizeData::CloneInto(DatabaseRecord* target) const
{
    // The same null rule as ProductDetails: with no target of this class there is no copy.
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

std::string MountData::Describe() const { return "MountData: " + RecordIdText(*this); }

void MountData::SetAllFields() { SetFieldsChanged(*this, 1); }

DatabaseRecord* MountData::CloneInto(DatabaseRecord* target) const
{
    MountData* copy = CloneTarget<MountData>(target);
    // A clone into the record itself does nothing; only the descriptions are copied, so the target
    // keeps its own sizes.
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
    // The same text form as the others, with the catalogue's name last.
    return "ProductCatalog: " + RecordIdText(*this) + ": " + name;
}

void ProductCatalog::SetAllFields() { SetFieldsChanged(*this, FieldCount); }

DatabaseRecord* ProductCatalog::CloneInto(DatabaseRecord* target) const
{
    ProductCatalog* copy = CloneTarget<ProductCatalog>(target);
    // As for MountData, cloning into itself is skipped, and CopySettingsFrom is the whole of the
    // copy.
    if (copy && copy != this)
        copy->CopySettingsFrom(*this); // not the products, not the mount table
    return copy;
}

void ProductCatalog::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("ProductCatalog"); }
void ProductCatalog::ReadFromStream(std::istream&) { NoRecordForm("ProductCatalog"); }
CArchive& ProductCatalog::Store(CArchive&) const { NoRecordForm("ProductCatalog"); }
CArchive& ProductCatalog::Load(CArchive&) { NoRecordForm("ProductCatalog"); }
