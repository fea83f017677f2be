// Every control of every product row of the pack editor recalculates the
// row and the charge: the product list, the quantity, the Mono and the
// Mount box, Item 1 to Item 10 alike.
#include "EditorFixture.h"

#include "model/ServiceType.h"

using namespace editor_test;

namespace {

using PackEditorRows = EditorTest;

TEST_F(PackEditorRows, EachControlOfEachRowRecalculates)
{
    for (int row = 0; row < CodeGenerator::RowCount; ++row) {
        SCOPED_TRACE(row);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        const ProductRowIds& ids = RowIds(row);

        d.Select(ids.product, "Print A");
        EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "0.00");
        d.Type(ids.quantity, "1");
        EXPECT_EQ(d.Text(ids.note), "Print A 7x5, with mount");
        EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "4.00");

        d.Click(ids.mono);
        EXPECT_EQ(d.Text(ids.note), "Print A 7x5, mono, with mount");

        // Unmounted: 4.00 less the standard mount, plus the hardback charge.
        d.Click(ids.mount);
        EXPECT_EQ(d.Text(ids.note), "Print A 7x5, mono");
        EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "3.90");

        d.Select(ids.product, "Print B");
        EXPECT_EQ(d.Text(ids.note), "Print B 6x4");
        EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "2.50");
        d.Click(IDCANCEL);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

} // namespace
