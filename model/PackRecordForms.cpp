// The record operations of the pack classes that the record framework asks of
// every record: description, marking every field, cloning and traversal, and
// the stream and archive forms.

#include <istream>
#include <ostream>

#include "common/ArchiveHelpers.h"
#include "common/RecordStream.h"
#include "common/TextUtils.h"
#include "model/FileVersion.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/RecordOperations.h"

// A pack line in the record stream: product ID, quantity, mono and mount
// flags, and two bytes of padding (written as 0, ignored when read).
template <>
struct StreamElement<PackItem>
{
    static constexpr DatabaseRecord::ReadErrorKind kind = DatabaseRecord::ReadErrorKind::Plain;
    // Twelve bytes in all: 4 for the product ID, 4 for the quantity, 1 each for mono and mount,
    // and 2 for padding. Read depends on this layout.
    static constexpr std::size_t size = 12;

    static void Write(std::ostream& out, const PackItem& item)
    {
        StreamElement<std::int32_t>::Write(out, item.productId);
        StreamElement<std::uint32_t>::Write(out, item.quantity);
        StreamElement<bool>::Write(out, item.mono);
        StreamElement<bool>::Write(out, item.mount);
        // The padding word keeps each element at its fixed 12 bytes.
        StreamElement<std::uint16_t>::Write(out, 0);
    }

    static bool Read(std::istream& in, PackItem& item)
    {
        unsigned char bytes[size];
        // The whole element is read before any field is set, so a short stream returns false with
        // item unchanged.
        if (!record_stream::ReadBytes(in, bytes, size))
            return false;
        // Builds a little-endian 32-bit word from four bytes; for example, bytes 01 00 00 00 give
        // 1.
        const auto word = [&](std::size_t at) {
            return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                   static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        };
        // Casting back to signed turns a stored FF FF FF FF into -1, the ID for an unknown
        // product.
        item.productId = static_cast<std::int32_t>(word(0));
        item.quantity = word(4);
        // Any non-zero byte reads as true. Bytes 10 and 11 are never looked at, and unknownName is
        // left as it was.
        item.mono = bytes[8] != 0;
        item.mount = bytes[9] != 0;
        return true;
    }
};

// ---- PackDetails ----

std::string PackDetails::Describe() const
{
    return "PackDetails: " + RecordIdText(*this) + ": " + description;
}

void PackDetails::SetAllFields()
{
    // Marks all ten field bits, from ItemsField to ImageMixinField.
    SetFieldsChanged(*this, FieldCount);
}

DatabaseRecord* PackDetails::CloneInto(DatabaseRecord* target) const
{
    PackDetails* copy = CloneTarget<PackDetails>(target);
    // A record cloned onto itself already holds its own fields, so it is returned without copying.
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

void PackDetails::WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker)
{
    // Fields are written in Field enum order, and each one is passed its own field number.
    WriteFieldVector(changedOnly, out, items, ItemsField);
    WriteFieldString(changedOnly, out, description, DescriptionField);
    WriteFieldString(changedOnly, out, shortDescription, ShortDescriptionField);
    WriteFieldMoney(changedOnly, out, price, PriceField);
    WriteFieldValue(changedOnly, out, NoPrintForm, NoPrintFormField);
    WriteFieldValue(changedOnly, out, NoPrintWeb, NoPrintWebField);
    WriteFieldValue(changedOnly, out, NoPandP, NoPandPField);
    WriteFieldValue(changedOnly, out, AddOn, AddOnField);
    WriteFieldValue(changedOnly, out, NoQtyDiscount, NoQtyDiscountField);
    WriteFieldValue(changedOnly, out, ImageMixin, ImageMixinField);
    // The end marker is FieldCount, one past the last field number.
    if (writeEndMarker)
        WriteFieldNumber(out, FieldCount);
}

void PackDetails::ReadFromStream(std::istream& in)
{
    ReadLeafFromStream(*this, in, FieldCount, FieldMaskRule::WholeMask, [&](std::uint16_t field) {
        switch (field) {
        case ItemsField: ReadFieldVector(in, items); break;
        case DescriptionField: ReadFieldString(in, description); break;
        case ShortDescriptionField: ReadFieldString(in, shortDescription); break;
        case PriceField: ReadFieldMoney(in, price); break;
        case NoPrintFormField: ReadFieldValue(in, NoPrintForm); break;
        case NoPrintWebField: ReadFieldValue(in, NoPrintWeb); break;
        case NoPandPField: ReadFieldValue(in, NoPandP); break;
        case AddOnField: ReadFieldValue(in, AddOn); break;
        case NoQtyDiscountField: ReadFieldValue(in, NoQtyDiscount); break;
        // Any number that no case above matches, ImageMixinField included, reads into ImageMixin.
        // ReadLeafFromStream decides which numbers reach this lambda.
        default: ReadFieldValue(in, ImageMixin); break;
        }
    });
}

CArchive& PackDetails::Store(CArchive& archive) const
{
    // Stores the ID, the description, the price, the short description, six flag bytes, the line
    // count, and then the lines. This matches what Load reads for archives newer than every
    // version it tests.
    archive << GetRecordId() << description;
    price.Store(archive);
    archive << shortDescription;
    // The six flags go one byte each, in the order Load reads them.
    for (bool flag : {NoPrintForm, NoPrintWeb, NoPandP, AddOn, NoQtyDiscount, ImageMixin})
        StoreArchiveByte(archive, flag);
    archive << static_cast<std::uint32_t>(items.size());
    for (const PackItem& item : items) {
        archive << item.productId << item.quantity;
        StoreArchiveByte(archive, item.mono);
        StoreArchiveByte(archive, item.mount);
    }
    return archive;
}

CArchive& PackDetails::Load(CArchive& archive)
{
    // Each FileVersionAbove test guards a field that only newer archives hold. In older archives
    // that field keeps its present value or takes a derived one, as the else branches show.
    if (FileVersionAbove(2.2)) {
        std::int32_t id = 0;
        archive >> id;
        SetRecordId(id);
    }
    archive >> description;
    price.Load(archive);
    // Archives of version 1.05 or below have no short description, so the long one is used for
    // both.
    if (FileVersionAbove(1.05))
        archive >> shortDescription;
    else
        shortDescription = description;

    if (FileVersionAbove(2.0299))
        LoadArchiveByte(archive, NoPrintForm);
    // Before NoPrintWeb was stored, it takes the value of NoPrintForm.
    if (FileVersionAbove(2.039))
        LoadArchiveByte(archive, NoPrintWeb);
    else
        NoPrintWeb = NoPrintForm;
    if (FileVersionAbove(2.0451))
        LoadArchiveByte(archive, NoPandP);
    if (FileVersionAbove(2.054))
        LoadArchiveByte(archive, AddOn);
    if (FileVersionAbove(2.0541))
        LoadArchiveByte(archive, NoQtyDiscount);
    if (FileVersionAbove(2.411))
        LoadArchiveByte(archive, ImageMixin);

    items.clear();
    std::uint32_t count = 0;
    archive >> count;
    // Each line is appended once read: a count beyond the data ends with the
    // archive's end-of-data exception, not with a huge list.
    for (std::uint32_t i = 0; i < count; ++i) {
        PackItem item;
        archive >> item.productId >> item.quantity;
        if (FileVersionAbove(1.77))
            LoadArchiveByte(archive, item.mono);
        else if (FileVersionAbove(1.581))
            ReadArchiveBool(archive, item.mono);
        // Archives in this version range hold an extra byte for each line; it is read and thrown
        // away so that the fields after it line up.
        if (FileVersionBetween(1.843, 1.852)) {
            bool dropped = false;
            LoadArchiveByte(archive, dropped);
        }
        if (FileVersionAbove(2.029)) {
            LoadArchiveByte(archive, item.mount);
        } else {
            // Older archives did not say: a line is mounted when its product
            // comes with mounts, unless the short description says "nomount".
            const auto product = theProductCatalog.FindProduct(static_cast<std::uint32_t>(item.productId));
            item.mount = product && product->GetMounts() != 0 && FindNoCase(shortDescription, "nomount") < 0;
        }
        items.push_back(item);
    }
    // After a load, no field counts as changed.
    ClearChangedFields();
    return archive;
}

// ---- PacksCollection ----

std::string PacksCollection::Describe() const
{
    return "PacksCollection: " + RecordIdText(*this);
}

void PacksCollection::SetAllFields()
{
    SetFieldsChanged(*this, FieldCount);
}

DatabaseRecord* PacksCollection::CloneInto(DatabaseRecord* target) const
{
    PacksCollection* copy = CloneTarget<PacksCollection>(target);
    // Unlike PackDetails::CloneInto, a self-clone still runs the two assignments, which leave the
    // values as they are.
    if (!copy)
        return nullptr;
    // The set's own fields only; the packs are not copied.
    copy->mountType = mountType;
    copy->serviceType = serviceType;
    return copy;
}

bool PacksCollection::Traverse(TraverseAction& action)
{
    // Only the set itself is visited; its packs are not passed to action.
    action.Visit(this);
    return false;
}

void PacksCollection::WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker)
{
    WriteFieldValue(changedOnly, out, mountType, MountTypeField);
    WriteFieldValue(changedOnly, out, serviceType, ServiceTypeField);
    if (writeEndMarker)
        WriteFieldNumber(out, FieldCount);
}

void PacksCollection::ReadFromStream(std::istream& in)
{
    ReadContainerFromStream(*this, in, packs, ctPackDetails, FieldCount, [&](std::uint16_t field) {
        // Any field number other than MountTypeField reads into serviceType.
        ReadFieldValue(in, field == MountTypeField ? mountType : serviceType);
    });
}

CArchive& PacksCollection::Store(CArchive& archive) const
{
    // Each pack's Store writes its own ID and fields after the count, in the order Load reads them
    // back.
    archive << GetRecordId() << mountType << serviceType << static_cast<std::uint32_t>(packs.size());
    for (const auto& pack : packs)
        pack->Store(archive);
    return archive;
}

CArchive& PacksCollection::Load(CArchive& archive)
{
    if (FileVersionAbove(2.2)) {
        std::int32_t id = 0;
        archive >> id;
        SetRecordId(id);
    }
    // Defaults for archives that lack these fields: mount type 1, the standard mount, and service
    // type 2.
    mountType = 1;
    if (FileVersionAbove(2.0292))
        archive >> mountType;
    serviceType = 2;
    if (FileVersionAbove(2.0293))
        archive >> serviceType;
    // Archives in this version range hold an extra integer here, which is read and discarded.
    if (FileVersionBetween(2.451, 2.453)) {
        std::int32_t dropped = 0;
        archive >> dropped;
    }
    std::uint32_t count = 0;
    archive >> count;
    packs.clear();
    // Each pack is created and loaded in turn, so a count larger than the data ends with whatever
    // the archive does at its end.
    for (std::uint32_t i = 0; i < count; ++i) {
        auto pack = std::make_shared<PackDetails>();
        pack->Load(archive);
        packs.push_back(std::move(pack));
    }
    // Packs beyond MaxPacks are loaded first, so that the archive stays in step, and then dropped.
    if (packs.size() > MaxPacks)
        packs.resize(MaxPacks);
    ClearChangedFields();
    return archive;
}
