#include "model/LabCharge.h"

#include "common/Money.h"
#include "model/MountData.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"
#include "model/ProductTotals.h"
#include "model/ServiceType.h"

#include <algorithm>
#include <cmath>
#include <set>

// Counts and copies are unsigned 32-bit arithmetic: a file may hold any
// quantity, and the sums wrap instead of overflowing a signed integer.
namespace {

uint32_t AsCount(int32_t value)
{
    return static_cast<uint32_t>(value);
}
int32_t AsTotal(uint32_t value)
{
    return static_cast<int32_t>(value);
}

void AddTo(int32_t& total, uint32_t amount)
{
    total = AsTotal(AsCount(total) + amount);
}

bool TakesLine(LineMountFilter filter, const PackItem& line)
{
    switch (filter) {
    case AllLines: return true;
    case MountedLines: return line.mount;
    case UnmountedLines: return !line.mount;
    default: return false;
    }
}

// A product the catalogue lacks has none of a product's properties, so it is
// taken as a product without the Group flag.
bool TakesProduct(ProductGroupFilter filter, const ProductDetails* product)
{
    bool group = product && product->IsGroup();
    switch (filter) {
    case AllProducts: return true;
    case GroupProducts: return group;
    case NonGroupProducts: return !group;
    default: return false;
    }
}

void AddLine(ProductTotalsMap& totals, int32_t productId, uint32_t quantity, bool mono, bool mount, int32_t multiplier,
             ProductGroupFilter groupFilter)
{
    // The product is looked up only when its Group flag or mounts matter.
    const bool needsProduct = mount || groupFilter == GroupProducts || groupFilter == NonGroupProducts;
    const std::shared_ptr<ProductDetails> product =
        needsProduct ? theProductCatalog.FindProduct(AsCount(productId)) : nullptr;
    if (!TakesProduct(groupFilter, product.get()))
        return;
    ProductTotals& entry = totals[AsCount(productId)];
    entry.productId = productId;
    const uint32_t copies = quantity * AsCount(multiplier);
    const uint32_t mounts = mount && product ? AsCount(product->GetMounts()) * copies : 0;
    if (mono) {
        AddTo(entry.monoQuantity, copies);
        AddTo(entry.monoMountCount, mounts);
    } else {
        AddTo(entry.colourQuantity, copies);
        AddTo(entry.colourMountCount, mounts);
    }
}

uint32_t OrderOf(int32_t productId)
{
    std::shared_ptr<ProductDetails> product = theProductCatalog.FindProduct(AsCount(productId));
    return product ? product->GetOrder() : UINT32_MAX;
}

} // namespace

int32_t ProductTotals::GetQuantity() const
{
    return AsTotal(AsCount(colourQuantity) + AsCount(monoQuantity));
}

int32_t ProductTotals::GetMountCount() const
{
    return AsTotal(AsCount(colourMountCount) + AsCount(monoMountCount));
}

// ---------------------------------------------------------------- stage 1

void PacksCollection::AccumulateProductTotals(ProductTotalsMap& totals, bool forceMono, uint32_t packIndex,
                                              int32_t multiplier, LineMountFilter mountFilter,
                                              ProductGroupFilter groupFilter) const
{
    std::shared_ptr<PackDetails> pack = GetPack(packIndex);
    if (!pack)
        return;
    for (const PackItem& line : pack->GetItems()) {
        if (!TakesLine(mountFilter, line))
            continue;
        if (line.productId != CombiProductId) {
            AddLine(totals, line.productId, line.quantity, forceMono || line.mono, line.mount, multiplier, groupFilter);
            continue;
        }
        // The quantity of a combination line is the index of the pack it
        // stands for; that pack's lines take the outer line's mount flag, and
        // an inner combination line counts as a plain product.
        std::shared_ptr<PackDetails> named = GetPack(line.quantity);
        if (!named)
            continue;
        // Copy the lines first: the named pack may be this very pack.
        const std::vector<PackItem> inner(named->GetItems());
        for (const PackItem& innerLine : inner)
            AddLine(totals, innerLine.productId, innerLine.quantity, forceMono || innerLine.mono, line.mount,
                    multiplier, groupFilter);
    }
}

// ---------------------------------------------------------------- stage 2

namespace {

// The totals with each entry's product looked up once, in key order and
// product-ID order within a key; none for a product the catalogue lacks.
struct ResolvedEntry
{
    bool firstOfKey;
    const ProductTotals* totals;
    const ProductDetails* product;
};

std::vector<ResolvedEntry> Resolve(const ProductCatalog& catalog, const KeyedProductTotals& totals)
{
    std::vector<ResolvedEntry> entries;
    for (const auto& keyed : totals) {
        bool first = true;
        for (const auto& item : keyed.second) {
            entries.push_back({first, &item.second, catalog.FindProduct(item.first).get()});
            first = false;
        }
    }
    return entries;
}

double DiscountPercentage(const ProductCatalog& catalog, const std::vector<ResolvedEntry>& entries, uint32_t& count)
{
    const uint32_t cap = catalog.GetMaxDiscountProducts();
    uint32_t copies = 0;
    bool skipRestOfKey = false;
    for (const ResolvedEntry& entry : entries) {
        if (entry.firstOfKey)
            skipRestOfKey = false;
        // Once the cap is reached, the rest of the key's entries are skipped.
        if (skipRestOfKey || copies >= cap) {
            skipRestOfKey = true;
            continue;
        }
        if (entry.product && entry.product->IsIncludedInDiscount())
            copies += AsCount(entry.totals->colourQuantity) + AsCount(entry.totals->monoQuantity);
    }
    count = std::min(copies, cap);
    if (count < 2)
        return 0.0;
    // Accumulated term by term, in this order, for the exact double.
    double sum = 0.0;
    double term = catalog.GetDiscount();
    for (uint32_t k = 1; k < count; ++k) {
        sum = sum + term;
        term = term - catalog.GetDiscountReduction();
    }
    return sum;
}

} // namespace

double ProductCatalog::GetMultipleProductDiscount(const KeyedProductTotals& totals, uint32_t& count) const
{
    return DiscountPercentage(*this, Resolve(*this, totals), count);
}

// ---------------------------------------------------------------- prices

namespace {

// A charge is put together in pence held as a double, so that no step wraps
// or saturates as Money's own operations would: every whole number below
// 2^53 is held exactly, so a charge within Money's range comes out as the
// very pence that Money's operations give, and a charge beyond it is known
// to be beyond. A step that reaches 2^53 pence marks the charge as beyond
// for good, since its pence are no longer exact.
struct WidePence
{
    double pence = 0.0;
    bool beyond = false;
};

constexpr double ExactLimit = 9007199254740992.0; // 2^53

WidePence Checked(double pence)
{
    return WidePence{pence, !std::isnan(pence) && !(std::fabs(pence) < ExactLimit)};
}

WidePence Add(const WidePence& a, const WidePence& b)
{
    WidePence sum = Checked(a.pence + b.pence);
    sum.beyond = sum.beyond || a.beyond || b.beyond;
    return sum;
}

WidePence Times(const WidePence& a, double factor)
{
    WidePence product = Checked(a.pence * factor);
    product.beyond = product.beyond || a.beyond;
    return product;
}

// Whole pence as Money's operations with a double round them, NaN giving 0,
// but without their limits.
double RoundPence(double pence)
{
    const double r = Round(pence, 0);
    return std::isnan(r) ? 0.0 : r;
}

WidePence RoundedTimes(const WidePence& a, double factor)
{
    WidePence product = Checked(RoundPence(a.pence * factor));
    product.beyond = product.beyond || a.beyond;
    return product;
}

// A percentage of an amount, rounded as PercentageOf rounds it.
WidePence PercentageOfWide(const WidePence& amount, double percent)
{
    const WidePence scaled = RoundedTimes(amount, percent);
    WidePence share = Checked(RoundPence(scaled.pence / 100.0));
    share.beyond = share.beyond || scaled.beyond;
    return share;
}

Money SaturatedMoney(const WidePence& wide)
{
    if (wide.beyond)
        return Money(wide.pence < 0 ? INT32_MIN : INT32_MAX);
    return Money(Money::ToPence(wide.pence, 0));
}

bool HeldByMoney(const WidePence& wide)
{
    return !wide.beyond && wide.pence >= INT32_MIN && wide.pence <= INT32_MAX;
}

WidePence ServicePence(const ProductDetails& product, int32_t serviceType, const Money& packPrice)
{
    switch (serviceType) {
    case ReturnOnlyService: return Checked(product.GetReturnPrice().GetPence());
    case DataEntryAndReturnService: return Checked(product.GetDataPrice().GetPence());
    case FullService: {
        WidePence price = Checked(product.GetFullPrice().GetPence());
        if (product.GetPricePercent() > 0) {
            // The pack's price times the percentage, rounded to pence, then
            // divided by 100 and rounded again.
            const WidePence share = PercentageOfWide(Checked(packPrice.GetPence()), product.GetPricePercent());
            if (share.beyond || share.pence > price.pence)
                price = share;
        }
        return price;
    }
    default: return WidePence{};
    }
}

Money PackPriceFor(const ProductDetails& product, int32_t serviceType, const PacksCollection& set)
{
    Money packPrice(0);
    if (serviceType == FullService && product.GetPricePercent() > 0) {
        int32_t index = set.FindPackContainingProduct(static_cast<int32_t>(product.GetId()));
        if (index >= 0)
            packPrice = set.GetPack(static_cast<uint32_t>(index))->GetPrice();
    }
    return packPrice;
}

WidePence MountAdjustmentPence(const ProductCatalog& catalog, uint32_t mountType, int32_t sizeIndex, bool noMount)
{
    const double standard = catalog.GetMountPrice(1, sizeIndex).GetPence();
    if (noMount || mountType % 10 == 0)
        return Checked(-standard);
    return Checked(catalog.GetMountPrice(mountType, sizeIndex).GetPence() - standard);
}

} // namespace

Money ProductDetails::GetServicePrice(int32_t serviceType, const Money& packPrice) const
{
    return SaturatedMoney(ServicePence(*this, serviceType, packPrice));
}

Money ProductDetails::GetServicePriceInSet(int32_t serviceType, const PacksCollection& set) const
{
    return GetServicePrice(serviceType, PackPriceFor(*this, serviceType, set));
}

Money ProductCatalog::GetMountAdjustment(uint32_t mountType, int32_t sizeIndex, bool noMount) const
{
    return SaturatedMoney(MountAdjustmentPence(*this, mountType, sizeIndex, noMount));
}

// ---------------------------------------------------------------- stage 3

namespace {

struct ProductPrices
{
    WidePence mounted;
    WidePence unmounted;
};

ProductPrices PricesOf(const ProductCatalog& catalog, const ProductDetails& product, int32_t serviceType,
                       uint32_t mountType, const PacksCollection& set, double factor)
{
    const WidePence service = ServicePence(product, serviceType, PackPriceFor(product, serviceType, set));
    const int32_t sizeIndex = static_cast<int32_t>(product.GetMntSize());
    const int32_t mounts = product.GetMounts();
    ProductPrices prices{Add(service, Times(MountAdjustmentPence(catalog, mountType, sizeIndex, false), mounts)),
                         Add(service, Times(MountAdjustmentPence(catalog, mountType, sizeIndex, true), mounts))};
    // Each price is discounted by itself, before it is multiplied by copies.
    if (product.IsDiscounted()) {
        prices.mounted = RoundedTimes(prices.mounted, factor);
        prices.unmounted = RoundedTimes(prices.unmounted, factor);
    }
    return prices;
}

// A price that no copy takes adds nothing, however large it is.
WidePence ForCopies(const WidePence& price, uint64_t copies)
{
    return copies == 0 ? WidePence{} : Times(price, static_cast<double>(copies));
}

// The charge of the three stages in pence; a product's colour and mono
// copies are added in 64 bits, so that they do not wrap here either.
WidePence ChargeInPence(const ProductCatalog& catalog, const KeyedProductTotals& totals, ProductCopyCounts& counts,
                        int32_t serviceType, uint32_t mountType, const PacksCollection& set)
{
    WidePence charge;
    const std::vector<ResolvedEntry> entries = Resolve(catalog, totals);
    uint32_t discountCount = 0;
    const double percentage = DiscountPercentage(catalog, entries, discountCount);
    const double factor = (100 - percentage) / 100;

    bool anyMounts = false;
    bool anyMounted = false;
    std::set<uint32_t> seen;

    for (const ResolvedEntry& resolved : entries) {
        const ProductTotals& entry = *resolved.totals;
        const ProductDetails* main = resolved.product;
        if (!main)
            continue;
        const uint64_t quantity = uint64_t{AsCount(entry.colourQuantity)} + AsCount(entry.monoQuantity);
        const uint64_t mountCount = uint64_t{AsCount(entry.colourMountCount)} + AsCount(entry.monoMountCount);
        counts[main->GetId()] += static_cast<uint32_t>(quantity);

        std::shared_ptr<ProductDetails> substitute;
        if (main->GetNonSAProductId() != 0)
            substitute = catalog.FindProduct(main->GetNonSAProductId());
        const bool split = substitute && substitute->GetId() != main->GetId();

        if (main->GetMounts() != 0)
            anyMounts = true;
        if (mountCount != 0)
            anyMounted = true;

        const ProductPrices atMain = PricesOf(catalog, *main, serviceType, mountType, set, factor);
        const ProductPrices atSubstitute =
            split ? PricesOf(catalog, *substitute, serviceType, mountType, set, factor) : ProductPrices{};

        const uint64_t mountsPerCopy = AsCount(main->GetMounts());
        const uint64_t mountedCopies = mountsPerCopy == 0 ? 0 : mountCount / mountsPerCopy;
        uint64_t mountedAtMain = mountedCopies;
        uint64_t unmountedAtMain = quantity - mountedCopies;
        uint64_t mountedAtSubstitute = 0;
        uint64_t unmountedAtSubstitute = 0;

        if (split) {
            // The first copy is charged at the product itself, the others
            // at its substitute.
            if (mountedAtMain > 1) {
                mountedAtSubstitute = mountedAtMain - 1;
                mountedAtMain = 1;
                unmountedAtSubstitute = unmountedAtMain;
                unmountedAtMain = 0;
            } else if (unmountedAtMain > 1) {
                unmountedAtSubstitute = unmountedAtMain - 1;
                unmountedAtMain = 1;
            }
            // A product met again under a later key has had its first copy.
            if (!seen.insert(main->GetId()).second) {
                mountedAtSubstitute += mountedAtMain;
                unmountedAtSubstitute += unmountedAtMain;
                mountedAtMain = 0;
                unmountedAtMain = 0;
            }
        }

        charge =
            Add(charge, Add(ForCopies(atMain.unmounted, unmountedAtMain), ForCopies(atMain.mounted, mountedAtMain)));
        charge = Add(charge, Add(ForCopies(atSubstitute.unmounted, unmountedAtSubstitute),
                                 ForCopies(atSubstitute.mounted, mountedAtSubstitute)));
    }

    // A pack in Full Service, with mounts supplied by the lab, that holds a
    // product taking mounts but no mounted copy, pays the hardback charge.
    if (serviceType == FullService && mountType % 10 != 0 && anyMounts && !anyMounted)
        charge = Add(charge, Checked(catalog.GetHardbackCharge().GetPence()));
    return charge;
}

} // namespace

// A charge beyond Money's range comes out at the nearest limit, never
// wrapped; the windows show such a charge as too large (ComputeShownCharge).
Money ProductCatalog::ComputeCharge(const KeyedProductTotals& totals, ProductCopyCounts& counts, int32_t serviceType,
                                    uint32_t mountType, const PacksCollection& set) const
{
    return SaturatedMoney(ChargeInPence(*this, totals, counts, serviceType, mountType, set));
}

// ---------------------------------------------------------------- the rest of the family

Money ProductCatalog::ComputeNonStandaloneSurcharge(const KeyedProductTotals& totals) const
{
    for (const auto& keyed : totals)
        for (const auto& item : keyed.second) {
            std::shared_ptr<ProductDetails> product = FindProduct(item.first);
            if (product && product->IsStandAlone() && product->GetId() != LateOrderFeeProductId)
                return Money(0);
        }
    return nonStandaloneSurcharge;
}

int32_t ProductCatalog::GetMountSizeCode(uint32_t mountType, uint32_t productId) const
{
    std::shared_ptr<ProductDetails> product = FindProduct(productId);
    if (!product)
        return -1;
    return mountData.GetSizeCode(mountType, product->GetMntSize());
}

bool CompareProductOrder(const ProductDetails& a, const ProductDetails& b)
{
    return a.GetOrder() < b.GetOrder();
}

bool CompareTotalsByOrder(const ProductTotals& a, const ProductTotals& b)
{
    return OrderOf(a.productId) < OrderOf(b.productId);
}

void GetTotalsByOrder(const ProductTotalsMap& totals, std::vector<ProductTotals>& out)
{
    out.clear();
    for (const auto& item : totals)
        out.push_back(item.second);
    std::sort(out.begin(), out.end(), CompareTotalsByOrder);
}

void GetMergedTotalsByOrder(const KeyedProductTotals& totals, std::vector<ProductTotals>& out)
{
    ProductTotalsMap merged;
    for (const auto& keyed : totals)
        for (const auto& item : keyed.second) {
            auto found = merged.find(item.first);
            if (found == merged.end()) {
                merged.emplace(item.first, item.second);
                continue;
            }
            ProductTotals& first = found->second;
            AddTo(first.colourQuantity, AsCount(item.second.colourQuantity));
            AddTo(first.monoQuantity, AsCount(item.second.monoQuantity));
            AddTo(first.colourMountCount, AsCount(item.second.colourMountCount));
            AddTo(first.monoMountCount, AsCount(item.second.monoMountCount));
        }
    GetTotalsByOrder(merged, out);
}

// ---------------------------------------------------------------- callers' helpers

namespace {

KeyedProductTotals PackTotals(const PacksCollection& set, uint32_t packIndex)
{
    KeyedProductTotals totals;
    set.AccumulateProductTotals(totals[""], false, packIndex, 1, AllLines, AllProducts);
    return totals;
}

WidePence ChargeOf(const PacksCollection& set, const KeyedProductTotals& totals)
{
    ProductCopyCounts counts;
    return ChargeInPence(theProductCatalog, totals, counts, set.GetServiceType(),
                         static_cast<uint32_t>(set.GetMountType()), set);
}

} // namespace

Money ComputePackCharge(const PacksCollection& set, uint32_t packIndex)
{
    return SaturatedMoney(ChargeOf(set, PackTotals(set, packIndex)));
}

ShownPackCharge ComputeShownCharge(const PacksCollection& set, uint32_t packIndex, double clientDiscountPercent,
                                   bool withVat)
{
    const KeyedProductTotals totals = PackTotals(set, packIndex);
    ShownPackCharge shown;
    shown.discountPercent = theProductCatalog.GetMultipleProductDiscount(totals, shown.discountProducts);
    WidePence charge = ChargeOf(set, totals);
    charge = Add(charge, Times(PercentageOfWide(charge, clientDiscountPercent), -1.0));
    if (withVat)
        charge = Add(charge, PercentageOfWide(charge, theProductCatalog.GetVatRate()));
    shown.inRange = HeldByMoney(charge);
    shown.charge = SaturatedMoney(charge);
    return shown;
}

std::string ShownPackCharge::Text() const
{
    if (inRange)
        return charge.ToString(true);
    return charge.GetPence() < 0 ? "(too large)" : "too large";
}

Money PercentageOf(const Money& charge, double percent)
{
    return SaturatedMoney(PercentageOfWide(Checked(charge.GetPence()), percent));
}
