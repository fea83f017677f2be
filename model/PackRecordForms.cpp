// The record operations of the pack classes that the record framework asks of
// every record: description, marking every field, cloning and traversal, and
// the stream and archive forms.

#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/RecordOperations.h"

// ---- PackDetails ----

std::string PackDetails::Describe() const
{
    return "PackDetails: " + RecordIdText(*this) + ": " + description;
}

void PackDetails::SetAllFields() { SetFieldsChanged(*this, FieldCount); }

DatabaseRecord* PackDetails::CloneInto(DatabaseRecord* target) const
{
    PackDetails* copy = CloneTarget<PackDetails>(target);
    if (!copy || copy == this)
        return copy;
    // The fields as they stand: no trimming, no changed bit.
    copy->items = items;
    copy->description = description;
    copy->shortDescription = shortDescription;
    copy->price = price;
    copy->NoPrintForm = NoPrintForm;
    copy->NoPrintWeb = NoPrintWeb;
    copy->NoPandP = NoPandP;
    copy->AddOn = AddOn;
    copy->NoQtyDiscount = NoQtyDiscount;
    copy->ImageMixin = ImageMixin;
    return copy;
}

void PackDetails::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("PackDetails"); }
void PackDetails::ReadFromStream(std::istream&) { NoRecordForm("PackDetails"); }
CArchive& PackDetails::Store(CArchive&) const { NoRecordForm("PackDetails"); }
CArchive& PackDetails::Load(CArchive&) { NoRecordForm("PackDetails"); }

// ---- PacksCollection ----

std::string PacksCollection::Describe() const
{
    return "PacksCollection: " + RecordIdText(*this);
}

void PacksCollection::SetAllFields() { SetFieldsChanged(*this, FieldCount); }

DatabaseRecord* PacksCollection::CloneInto(DatabaseRecord* target) const
{
    PacksCollection* copy = CloneTarget<PacksCollection>(target);
    if (!copy)
        return nullptr;
    // The set's own fields only; the packs are not copied.
    copy->mountType = mountType;
    copy->serviceType = serviceType;
    return copy;
}

bool PacksCollection::Traverse(TraverseAction& action)
{
    action.Visit(this);
    return false;
}

void PacksCollection::WriteToStream(bool, std::ostream&, bool) { NoRecordForm("PacksCollection"); }
void PacksCollection::ReadFromStream(std::istream&) { NoRecordForm("PacksCollection"); }
CArchive& PacksCollection::Store(CArchive&) const { NoRecordForm("PacksCollection"); }
CArchive& PacksCollection::Load(CArchive&) { NoRecordForm("PacksCollection"); }
