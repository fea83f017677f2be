#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/TextStream.h"

using namespace catalog_test;

namespace {

class ProductCatalogFileTest : public CatalogTest {};

// Reads a file as the program does: in text mode.
bool ReadCatalogFile(ProductCatalog& catalog, const std::string& path)
{
    TextInputFile in(path);
    EXPECT_TRUE(in.is_open()) << path;
    return ReadCatalog(catalog, in);
}

// What the writer produces through a text-mode file.
std::string WriteTextMode(const ProductCatalog& catalog)
{
    std::stringbuf bytes;
    TextModeWriteBuf text(&bytes);
    std::ostream out(&text);
    catalog.WriteCsv(out);
    out.flush();
    return bytes.str();
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

const std::string twoSizeMounts =
    MountSectionText({"None", "Standard"}, {{"7x5", {"0", "0.45"}, {"0", "501"}}, {"10x8", {"0", "0.65"}, {"0", "801"}}});

} // namespace

TEST_F(ProductCatalogFileTest, SampleCatalogueReads)
{
    ProductCatalog catalog;
    ASSERT_TRUE(ReadCatalogFile(catalog, SampleCatalogPath()));
    EXPECT_EQ(theFileVersion, ProgramVersion);
    EXPECT_EQ(catalog.GetName(), "Marlow Kettering Price List 2026");
    EXPECT_EQ(catalog.GetProducts().size(), 14u);
    EXPECT_EQ(catalog.GetMinimumOrder(), Money(500));
    EXPECT_EQ(catalog.GetOverseasSurcharge(), Money(750));
    EXPECT_EQ(catalog.GetVatRate(), 20.0);
    for (int id : {PostageAndPackingProductId, LateOrderFeeProductId, CombiProductId, ClientProductId, MountedProductId})
        EXPECT_NE(catalog.FindProduct(id), nullptr) << id;
    EXPECT_EQ(catalog.GetProductIdByShortName("PxP"), PostageAndPackingProductId);
    EXPECT_EQ(catalog.GetProductIdByMediumName("Keyring"), 20);
    const MountData& mounts = catalog.GetMountData();
    EXPECT_EQ(mounts.GetMountTypeCount(), 3u);
    EXPECT_EQ(mounts.GetSizeCount(), 3u);
    EXPECT_EQ(catalog.GetMountTypeName(StandardMountType), "Standard Mount");
    EXPECT_EQ(catalog.GetMountPrice(2, 1), Money(130));
    EXPECT_EQ(mounts.GetSizeCode(20, 2), 1202);
}

TEST_F(ProductCatalogFileTest, SampleCatalogueWritesBackByteForByte)
{
    const std::string original = ReadBytes(SampleCatalogPath());
    ASSERT_NE(original.find("\r\n"), std::string::npos);
    ProductCatalog catalog;
    ASSERT_TRUE(ReadCatalogFile(catalog, SampleCatalogPath()));
    const std::string written = WriteTextMode(catalog);
    EXPECT_EQ(written, original);

    ProductCatalog again;
    ASSERT_TRUE(ReadCatalogText(again, WriteCatalogText(catalog)));
    EXPECT_EQ(WriteCatalogText(again), WriteCatalogText(catalog));
}

TEST_F(ProductCatalogFileTest, CrLfAndLfFilesReadTheSame)
{
    const std::string crlf = ReadBytes(SampleCatalogPath());
    const std::string lf = Replace(crlf, "\r\n", "\n");
    ASSERT_NE(lf, crlf);

    ProductCatalog fromLf, fromCrLfBinary, fromCrLfText;
    ASSERT_TRUE(ReadCatalogText(fromLf, lf));
    ASSERT_TRUE(ReadCatalogText(fromCrLfBinary, crlf));
    ASSERT_TRUE(ReadCatalogFile(fromCrLfText, SampleCatalogPath()));
    EXPECT_EQ(WriteCatalogText(fromCrLfBinary), WriteCatalogText(fromLf));
    EXPECT_EQ(WriteCatalogText(fromCrLfText), WriteCatalogText(fromLf));
    EXPECT_EQ(WriteCatalogText(fromLf), lf);
}
