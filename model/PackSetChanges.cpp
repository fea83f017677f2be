// Further operations of the pack set: the standard packs that carry charges,
// assigning one set to another, and the change log between two states of a
// set.

#include <algorithm>
#include <string>

#include "common/NumberConversion.h"
#include "model/PackDetails.h"
#include "model/PackTemplateFile.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductIds.h"
#include "model/ServiceType.h"

namespace {

// Each complete message ends with CR LF.
const char* const LineEnd = "\r\n";

bool IsStandardPack(const std::string& description)
{
    // Standard packs are recognised only by their description text, so any pack that shares one of
    // these texts is treated as standard.
    return description == thePostageAndPackingText || description == theLateOrderFeeText;
}

std::string Unsigned(std::uint32_t value)
{
    return FormatUInt(value).c_str();
}

// The catalogue's Short name of a line's product; empty for a product the
// catalogue lacks.
std::string ShortName(const PackItem& line)
{
    const auto product = theProductCatalog.FindProduct(static_cast<std::uint32_t>(line.productId));
    return product ? product->GetShortName() : std::string();
}

std::string YesNo(bool value)
{
    return value ? "Yes" : "No";
}

std::string ServiceName(int32_t serviceType)
{
    // A service type inside the table prints its name; any other prints as a number, so -1 gives
    // "-1".
    if (serviceType >= 0 && serviceType < ServiceTypeCount)
        return ServiceTypeNames[serviceType];
    return IntToString(serviceType);
}

} // namespace

bool PackDetails::DescribeChanges(const PackDetails& newPack, std::string& log, bool skipStandardPacks) const
{
    const std::string& d = description;
    // Only the old pack's description is checked, so a pack renamed to a standard text is still
    // described.
    if (skipStandardPacks && IsStandardPack(d))
        return false;
    // The answer depends on how much the log grows from start, so text already in log does not
    // count.
    const std::size_t start = log.size();
    const std::string quoted = "Pack \"" + d + "\"";

    if (d != newPack.description)
        log += "Pack long description changed from: " + d + " to: " + newPack.description + LineEnd;
    if (shortDescription != newPack.shortDescription)
        log +=
            "Pack short description changed from: " + shortDescription + " to: " + newPack.shortDescription + LineEnd;
    if (price != newPack.price)
        log +=
            quoted + " price changed from: " + price.ToString(true) + " to: " + newPack.price.ToString(true) + LineEnd;

    // A table of member pointers, so that all six flags go through one compare-and-log step.
    const struct
    {
        bool PackDetails::*flag;
        const char* text;
    } flags[] = {
        {&PackDetails::NoPrintForm, " No Print On Order Form changed from: "},
        {&PackDetails::NoPrintWeb, " No Display On Web changed from: "},
        {&PackDetails::NoPandP, " No P and P changed from: "},
        {&PackDetails::AddOn, " Add On changed from: "},
        {&PackDetails::NoQtyDiscount, " No Quantity Discount changed from: "},
        {&PackDetails::ImageMixin, " Image Mix-In changed from: "},
    };
    for (const auto& f : flags) {
        if (this->*f.flag != newPack.*f.flag)
            log += quoted + f.text + YesNo(this->*f.flag) + " to: " + YesNo(newPack.*f.flag) + LineEnd;
    }

    const std::size_t common = std::min(items.size(), newPack.items.size());
    for (std::size_t i = 0; i < common; ++i) {
        const PackItem& from = items[i];
        const PackItem& to = newPack.items[i];
        // Each line message names the old line's product, even when the product ID changes.
        const std::string line = "Pack \"" + d + ": " + ShortName(from) + "\"";
        // IDs print as unsigned, so -1 prints as 4294967295.
        if (from.productId != to.productId)
            log += line + " Product ID changed from: " + Unsigned(static_cast<std::uint32_t>(from.productId)) +
                   " to: " + Unsigned(static_cast<std::uint32_t>(to.productId)) + LineEnd;
        if (from.quantity != to.quantity)
            log += line + " Product Quantity changed from: " + Unsigned(from.quantity) +
                   " to: " + Unsigned(to.quantity) + LineEnd;
        if (from.mono != to.mono)
            log += line + " changed from: " + (from.mono ? "Mono" : "Colour") +
                   " to: " + (to.mono ? "Mono" : "Colour") + LineEnd;
        if (from.mount != to.mount)
            log += line + " changed from: " + (from.mount ? "Mounts" : "No Mounts") +
                   " to: " + (to.mount ? "Mounts" : "No Mounts") + LineEnd;
    }
    // These two run on into the next message, without a line end.
    for (std::size_t i = common; i < items.size(); ++i)
        log += quoted + " Product " + ShortName(items[i]) + " deleted";
    for (std::size_t i = common; i < newPack.items.size(); ++i)
        log += quoted + " Product " + ShortName(newPack.items[i]) + " added";
    return log.size() != start;
}

void PacksCollection::AddStandardPacks(int32_t postageAndPackingPosition, const Money& postageAndPackingPrice,
                                       int32_t lateOrderFeePosition, const Money& lateOrderFeePrice)
{
    const struct
    {
        int32_t position;
        const std::string& text;
        int32_t productId;
        const Money& price;
    } standard[] = {
        {postageAndPackingPosition, thePostageAndPackingText, PostageAndPackingProductId, postageAndPackingPrice},
        {lateOrderFeePosition, theLateOrderFeeText, LateOrderFeeProductId, lateOrderFeePrice},
    };
    for (const auto& s : standard) {
        // Skips a charge when its position is -1, or when the pack with its text is already found
        // at that position. Otherwise a new pack is made and passed to AddPack; the position only
        // decides whether one is needed.
        if (s.position == -1 || FindPackByDescription(s.text) == s.position)
            continue;
        auto pack = std::make_shared<PackDetails>();
        pack->SetDescription(s.text);
        pack->SetShortDescription(s.text);
        pack->SetPrice(s.price);
        // One copy of the charge's product, neither mono nor mounted, with NoPrintForm set.
        pack->AddItem(PackItem(false, s.productId, 1, false));
        pack->SetNoPrintForm(true);
        AddPack(pack);
    }
}

void PacksCollection::Assign(const PacksCollection& source)
{
    mountType = source.mountType;
    serviceType = source.serviceType;
    // By index: a set assigned to itself copies each pack onto itself, which
    // CopyFrom allows, and removes nothing.
    const std::size_t count = source.packs.size();
    // Existing packs are overwritten in place, extra source packs are appended as new ones, and
    // surplus packs are removed from the end.
    for (std::size_t i = 0; i < count; ++i) {
        if (i < packs.size()) {
            packs[i]->CopyFrom(*source.packs[i]);
        } else {
            auto pack = std::make_shared<PackDetails>();
            pack->CopyFrom(*source.packs[i]);
            AddPack(pack);
        }
    }
    while (packs.size() > count)
        RemoveLastPack();
}

bool PacksCollection::DescribeChanges(const PacksCollection& newSet, std::string& log, bool skipStandardPacks) const
{
    bool appended = false;
    const std::size_t start = log.size();
    // Mount type and service type changes are logged whatever skipStandardPacks is.
    if (mountType != newSet.mountType)
        log += "Event packs mount type changed from: " + Unsigned(static_cast<std::uint32_t>(mountType)) +
               " to: " + Unsigned(static_cast<std::uint32_t>(newSet.mountType)) + LineEnd;
    if (serviceType != newSet.serviceType)
        log += "Event packs service changed from: " + ServiceName(serviceType) +
               " to: " + ServiceName(newSet.serviceType) + LineEnd;

    const std::size_t common = std::min(packs.size(), newSet.packs.size());
    for (std::size_t i = 0; i < common; ++i)
        appended = packs[i]->DescribeChanges(*newSet.packs[i], log, skipStandardPacks) || appended;
    // Packs beyond the shorter list are logged as deleted or added by description alone, without
    // their line details.
    for (std::size_t i = common; i < packs.size(); ++i)
        if (!(skipStandardPacks && IsStandardPack(packs[i]->GetDescription())))
            log += "Event pack deleted: " + packs[i]->GetDescription() + LineEnd;
    for (std::size_t i = common; i < newSet.packs.size(); ++i)
        if (!(skipStandardPacks && IsStandardPack(newSet.packs[i]->GetDescription())))
            log += "Event pack added: " + newSet.packs[i]->GetDescription() + LineEnd;
    return appended || log.size() != start;
}
