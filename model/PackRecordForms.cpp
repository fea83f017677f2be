// The record operations of the pack classes that the record framework asks of
// every record: description, marking every field, cloning and traversal, and
// the stream and archive forms.

#include "common/NumberConversion.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"

#include <stdexcept>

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

// The packs are never written to or read from a record stream or an archive
// by this program; these forms are not available.
[[noreturn]] void NoRecordForm(const char* what)
{
    throw std::logic_error(std::string(what) + ": the record stream and archive forms are not available");
}

} // namespace

// ---- PackDetails ----

std::string PackDetails::Describe() const
{
    return "PackDetails: " + RecordId(*this) + ": " + description;
}

void PackDetails::SetAllFields() { SetFields(*this, FieldCount); }

DatabaseRecord* PackDetails::CloneInto(DatabaseRecord* target) const
{
    PackDetails* copy = target ? dynamic_cast<PackDetails*>(target) : new PackDetails;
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
    return "PacksCollection: " + RecordId(*this);
}

void PacksCollection::SetAllFields() { SetFields(*this, FieldCount); }

DatabaseRecord* PacksCollection::CloneInto(DatabaseRecord* target) const
{
    PacksCollection* copy = target ? dynamic_cast<PacksCollection*>(target) : new PacksCollection;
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
