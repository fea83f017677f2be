// A pack-template file as Open reads it, with the sample catalogue loaded;
// then what the main dialog does with a set just opened: the lab's charge of
// every pack, the checks before saving, and writing the file back.

#include <fstream>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/LabCharge.h"
#include "model/PackTemplateFile.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductIds.h"
#include "model/ProductTotals.h"
#include "model/ServiceType.h"
#include "platform/system/CodePage.h"

namespace {

// The sample catalogue read as start-up reads it; answers its product count.
std::size_t LoadSampleCatalogue()
{
    std::ifstream raw(QM_SOURCE_DIR "/res/ProductCatalog.csv", std::ios::binary);
    std::ostringstream bytes;
    bytes << raw.rdbuf();
    fuzz::TextFile file(bytes.str());
    std::istream& in = file.Stream();
    ReadCsvDouble(in, theFileVersion);
    std::string kind;
    ReadCsvField(in, kind);
    fuzz::Check(kind == "ProductCatalog" && theProductCatalog.ReadCsv(in), "the sample catalogue reads");
    fuzz::Check(!theProductCatalog.GetProducts().empty(), "the sample catalogue has products");
    return theProductCatalog.GetProducts().size();
}

// Client discounts in percent as the settings can hold them.
const double kDiscounts[] = {0, 12.5, -21474836.48, 21474836.47};

void UseSet(const PacksCollection& set)
{
    fuzz::Check(set.GetPackCount() <= PacksCollection::MaxPacks, "a set keeps at most 33 packs");
    for (std::uint32_t i = 0; i < set.GetPackCount(); ++i) {
        // As the pack rows show it: the retail price, and the lab's charge
        // with a client discount, then VAT.
        set.GetPack(i)->GetPrice().ToString(true);
        for (double discount : kDiscounts) {
            Money charge = ComputePackCharge(set, i);
            charge = charge - PercentageOf(charge, discount);
            charge = charge + PercentageOf(charge, theProductCatalog.GetVatRate());
            charge.ToString(true);
        }
        for (std::int32_t service = 0; service < ServiceTypeCount; ++service) {
            KeyedProductTotals totals;
            set.AccumulateProductTotals(totals[""], false, i, 1, AllLines, AllProducts);
            ProductCopyCounts counts;
            theProductCatalog.ComputeCharge(totals, counts, service, static_cast<std::uint32_t>(set.GetMountType()),
                                            set);
        }
        set.PackHasGroupProduct(i);
    }
    set.IsValidForMountType(set.GetMountType());
    set.FindPackContainingProduct(ClientProductId);
    set.AnyPackHasColumn30Product();
    set.AnyPackHasColumn31Product();
}

void ReadSet(std::istream& in, PacksCollection& set)
{
    if (ReadPackTemplate(in, set).outcome == PackTemplateRead::Outcome::Read)
        UseSet(set);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::size_t productCount = LoadSampleCatalogue();

    fuzz::TextFile file(fuzz::Bytes(data, size));
    PacksCollection set;
    ReadSet(file.Stream(), set);

    // Save, then Open of what was saved.
    std::stringbuf saved;
    TextModeWriteBuf text(&saved);
    std::ostream out(&text);
    set.WriteCsv(out);
    out.flush();
    PacksCollection reopened;
    fuzz::TextFile again(saved.str());
    ReadSet(again.Stream(), reopened);
    // A save whose Windows-1252 bytes happen to spell UTF-8 multi-byte
    // characters reads back as UTF-8, by the rule for files that other tools
    // wrote; every other save opens with the packs it was made from.
    if (DetectTextEncoding(saved.str()) == TextEncoding::Windows1252)
        fuzz::Check(reopened.GetPackCount() == set.GetPackCount(), "a saved set opens with as many packs");
    fuzz::Check(theProductCatalog.GetProducts().size() == productCount,
                "reading and writing packs adds nothing to the catalogue");
    return 0;
}
