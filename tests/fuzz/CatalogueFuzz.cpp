// The lab's catalogue file as start-up reads it: the version field, the
// "ProductCatalog" field, then the rest into theProductCatalog; then what the
// program does with a catalogue: name and mount look-ups, the lab's charge of
// a pack of its products, and writing it back.

#include <memory>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/LabCharge.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductTotals.h"
#include "model/ServiceType.h"

namespace {

// Mount types the program can be set to: the standard one, the first
// described ones, no mount, and a client-supplied one.
const std::uint32_t kMountTypes[] = {0, 1, 2, 3, 10, 20, 4294967295u};

void UseCatalogue(const ProductCatalog& catalogue)
{
    PacksCollection set;
    auto pack = std::make_shared<PackDetails>();
    std::uint32_t quantity = 1;
    for (const auto& entry : catalogue.GetProducts()) {
        const ProductDetails& product = *entry.second;
        catalogue.GetProductIdByShortName(product.GetShortName());
        catalogue.GetProductIdByMediumName(product.GetMediumName());
        catalogue.GetProductIdByLongName(product.GetLongName());
        for (std::int32_t service = 0; service < ServiceTypeCount; ++service)
            product.GetServicePriceInSet(service, set);
        if (pack->GetItems().size() < 10) {
            pack->AddItem(PackItem(quantity % 2 == 0, static_cast<std::int32_t>(entry.first), quantity, true));
            ++quantity;
        }
    }
    for (std::uint32_t mountType : kMountTypes) {
        catalogue.GetMountTypeName(mountType);
        for (std::int32_t size = -1; size < 3; ++size)
            catalogue.GetMountPrice(mountType, size);
    }
    set.AddPack(pack);
    for (std::int32_t service = 0; service < ServiceTypeCount; ++service) {
        for (std::uint32_t mountType : kMountTypes) {
            KeyedProductTotals totals;
            set.AccumulateProductTotals(totals[""], false, 0, 1, AllLines, AllProducts);
            ProductCopyCounts counts;
            Money charge = catalogue.ComputeCharge(totals, counts, service, mountType, set);
            // As the pack rows show it: with a client discount, then VAT.
            charge = charge - PercentageOf(charge, 12.5);
            charge = charge + PercentageOf(charge, catalogue.GetVatRate());
            charge.ToString(true);
        }
    }
}

// The catalogue as written, read back the same way.
void ReadCatalogue(std::istream& in)
{
    ReadCsvDouble(in, theFileVersion);
    if (ProgramVersion < theFileVersion)
        return;
    std::string kind;
    ReadCsvField(in, kind);
    if (kind != "ProductCatalog")
        return;
    theProductCatalog.ReadCsv(in);
    UseCatalogue(theProductCatalog);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    theProductCatalog = ProductCatalog();
    theFileVersion = 0;

    fuzz::TextFile file(fuzz::Bytes(data, size));
    ReadCatalogue(file.Stream());

    // What the program writes from a hostile catalogue reads back.
    std::ostringstream out;
    theProductCatalog.WriteCsv(out);
    const std::string written = out.str();
    theProductCatalog = ProductCatalog();
    theFileVersion = 0;
    std::istringstream again(written);
    ReadCatalogue(again);
    return 0;
}
