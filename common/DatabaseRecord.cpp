/*
 * Defines the base record's out-of-line members: the class-type name table, the changed-field mask
 * operations, the creation sequence for a record read from a stream, and the query visitor's step
 * for each record. ReadNewFromStream runs the creation hook before the derived reader, so
 * OnCreatedFromStream sees the record before its fields are filled.
 */
#include "common/DatabaseRecord.h"

// Positions must follow RecordClassType, because entry c names code c; a new kind needs its name
// at the same index and a larger RecordClassTypeCount.
const char* const ClassTypeNames[RecordClassTypeCount] = {
    "ctNull",
    "ctDatabase",
    "ctEvent",
    "ctClient",
    "ctFosterEvent",
    "ctEventHost",
    "ctEmail",
    "ctSupplier",
    "ctEventHistory",
    "ctCreditCardSalesReport",
    "ctAddCharges",
    "ctAddress",
    "ctReceiptAddress",
    "ctPhotoEvent",
    "ctOrder",
    "ctRetouchCharge",
    "ctProductCatalog",
    "ctCaptionData",
    "ctEventOrderAlert",
    "ctMountData",
    "ctMountSizeData",
    "ctProductDetails",
    "ctSubject",
    "ctOrderPart",
    "ctTempOrderPart",
    "ctPackDetails",
    "ctGuideline",
    "ctLayout",
    "ctLayoutUnit",
    "ctCompositeLayout",
    "ctCompositeNameFont",
    "ctCompositeMainNameFont",
    "ctCompositeCaptionFonts",
    "ctPaperSpecs",
    "ctPacksCollection",
    "ctReorderPacksCollection",
    "ctOrderLayout",
    "ctPortImage",
    "ctGradImage",
    "ctGroupImage",
    "ctDeletedOrder",
};

bool DatabaseRecord::Traverse(TraverseAction& /*action*/)
{
    return false;
}

int DatabaseRecord::TraversalQuery(std::uint8_t, std::uint8_t, std::int32_t, std::int32_t, bool&)
{
    return 0;
}

std::int32_t DatabaseRecord::SetRecordId(std::int32_t id)
{
    const std::int32_t previous = recordId_;
    recordId_ = id;
    return previous;
}

bool DatabaseRecord::IsFieldChanged(std::uint16_t field) const
{
    return (changed_ & FieldBit(field)) != 0;
}

void DatabaseRecord::SetFieldChanged(std::uint16_t field)
{
    changed_ |= FieldBit(field);
}

void DatabaseRecord::ClearFieldChanged(std::uint16_t field)
{
    changed_ &= ~FieldBit(field);
}

void DatabaseRecord::ReadNewFromStream(std::istream& in, std::int32_t recordId)
{
    OnStreamId(recordId);
    OnCreatedFromStream();
    ReadFromStream(in);
}

bool TraversalQueryAction::Visit(DatabaseRecord* record)
{
    // Answering false stops the container. So a record without an ID, or a visit with no parent
    // outside mode 2, ends the traversal rather than just skipping that record.
    if (!record->HasRecordId())
        return false;
    if (mode != 2 && parentId == 0)
        return false;
    bool counted = false;
    const std::int32_t r = record->TraversalQuery(mode, classType, parentId, value, counted);
    if (counted)
        ++count;
    // Only a non-zero answer replaces result, so a later 0 keeps an earlier answer. For example,
    // answers 5, 0, 7 leave 7, and answers 5, 0 leave 5.
    if (r != 0)
        result = r;
    return mode != 1;
}
