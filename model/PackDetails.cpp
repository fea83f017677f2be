/*
 * Edits and queries one pack's content. Descriptions are stored through TrimAndCollapseSpaces, and
 * lines are appended through AddItem, which marks the lines field changed; CopyFrom and
 * HasSameContent work on the same set of fields. The product predicates go through AnyProduct,
 * which looks each line's product up in theProductCatalog and stops at the first match.
 * IsValidForMountType asks the catalogue for one mount price per mounted line. A line whose
 * product ID the catalogue does not find (such as -1) is skipped by each of these catalogue
 * queries.
 */
#include "model/PackDetails.h"

#include "common/TextUtils.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"

void PackDetails::SetDescription(const std::string& text)
{
    // Trimming works on a copy because text is const and may be this pack's own description, as
    // when CopyFrom is given this pack.
    std::string copy(text);
    TrimAndCollapseSpaces(copy);
    description = std::move(copy);
}

void PackDetails::SetShortDescription(const std::string& text)
{
    std::string copy(text);
    TrimAndCollapseSpaces(copy);
    shortDescription = std::move(copy);
}

void PackDetails::AddItem(const PackItem& item)
{
    items.push_back(item);
    SetFieldChanged(ItemsField);
}

void PackDetails::CopyFrom(const PackDetails& source)
{
    SetDescription(source.description);
    SetShortDescription(source.shortDescription);
    // The price and the flags are plain assignments, so no changed bit is set for them; only the
    // lines field gets marked.
    price = source.price;
    NoPrintForm = source.NoPrintForm;
    NoPrintWeb = source.NoPrintWeb;
    NoPandP = source.NoPandP;
    AddOn = source.AddOn;
    NoQtyDiscount = source.NoQtyDiscount;
    ImageMixin = source.ImageMixin;

    // Take the lines first: the source may be this pack.
    std::vector<PackItem> lines(source.items);
    // The lines are rebuilt through AddItem, so the lines bit is set once for each line copied.
    items.clear();
    for (const PackItem& line : lines)
        AddItem(line);
    // This sets the lines bit even when the source has no lines and the loop calls AddItem zero
    // times.
    SetFieldChanged(ItemsField);
}

bool PackDetails::HasSameContent(const PackDetails& other) const
{
    if (description != other.description || shortDescription != other.shortDescription || price != other.price ||
        NoPrintForm != other.NoPrintForm || NoPrintWeb != other.NoPrintWeb || NoPandP != other.NoPandP ||
        AddOn != other.AddOn || NoQtyDiscount != other.NoQtyDiscount || ImageMixin != other.ImageMixin ||
        items.size() != other.items.size())
        return false;
    // Lines are compared by position, so the same lines in another order count as different
    // content. The earlier size check keeps other.items[i] in range.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PackItem& a = items[i];
        const PackItem& b = other.items[i];
        if (a.productId != b.productId || a.quantity != b.quantity || a.mono != b.mono || a.mount != b.mount ||
            a.unknownName != b.unknownName)
            return false;
    }
    return true;
}

bool PackDetails::ContainsProduct(int32_t productId) const
{
    for (const PackItem& line : items)
        if (line.productId == productId)
            return true;
    return false;
}

uint32_t PackDetails::GetProductQuantity(int32_t productId) const
{
    // Every line for the product adds to the total, so the same product on two lines of 2 and 3
    // copies gives 5.
    uint32_t total = 0;
    for (const PackItem& line : items)
        if (line.productId == productId)
            total += line.quantity;
    return total;
}

template <typename Predicate>
bool PackDetails::AnyProduct(Predicate predicate) const
{
    for (const PackItem& line : items) {
        // A null result, or a product the predicate rejects, moves on to the next line; a pack
        // with no lines answers false.
        std::shared_ptr<ProductDetails> product = theProductCatalog.FindProduct(static_cast<uint32_t>(line.productId));
        if (product && predicate(*product))
            return true;
    }
    return false;
}

bool PackDetails::HasStandAloneProduct() const
{
    return AnyProduct([](const ProductDetails& product) { return product.IsStandAlone(); });
}

bool PackDetails::ContainsStandAloneProduct() const
{
    // Gives the same answer as HasStandAloneProduct, by the same AnyProduct scan.
    return HasStandAloneProduct();
}

bool PackDetails::HasGroupProduct() const
{
    return AnyProduct([](const ProductDetails& product) { return product.IsGroup(); });
}

bool PackDetails::HasComposProduct() const
{
    return AnyProduct([](const ProductDetails& product) { return product.IsCompos(); });
}

bool PackDetails::HasColumn30Product() const
{
    return AnyProduct([](const ProductDetails& product) { return product.GetColumn30Flag(); });
}

bool PackDetails::HasColumn31Product() const
{
    return AnyProduct([](const ProductDetails& product) { return product.GetColumn31Flag(); });
}

bool PackDetails::HasSpecialProduct() const
{
    return AnyProduct([](const ProductDetails& product) { return product.IsSpecialProduct(); });
}

bool PackDetails::IsValidForMountType(int32_t mountType) const
{
    for (const PackItem& line : items) {
        // A line with no copies, or without the mount flag, needs no mount price and cannot make
        // the pack invalid.
        if (line.quantity == 0 || !line.mount)
            continue;
        std::shared_ptr<ProductDetails> product = theProductCatalog.FindProduct(static_cast<uint32_t>(line.productId));
        if (!product || product->GetMounts() == 0)
            continue;
        // The price comes from the mount type and the product's MntSize. A result of 0 or less
        // rejects the whole pack. A pack with no mounted lines is valid for any mount type.
        Money mountPrice = theProductCatalog.GetMountPrice(static_cast<uint32_t>(mountType),
                                                           static_cast<int32_t>(product->GetMntSize()));
        if (!(mountPrice > Money(0)))
            return false;
    }
    return true;
}
