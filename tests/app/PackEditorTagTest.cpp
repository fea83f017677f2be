// The promotional image tag of a pack's short description is checked as the
// user left the description, before an empty one is made from the main one.
#include "EditorFixture.h"

#include "model/ServiceType.h"

using namespace editor_test;

namespace {

const char* const TagMessage = "The Promotional Image tag must be in the form #n,m with no space, where n and m are "
                               "integer numbers and there is nothing following them";

using PackEditorTag = EditorTest;

// An empty short description holds no tag: whatever the main description
// holds, its first 20 characters become the short one unchecked.
TEST_F(PackEditorTag, AnEmptyShortDescriptionIsFilledWithoutATagCheck)
{
    struct Case
    {
        const char* main;
        const char* shortMade;
    };
    const Case cases[] = {
        {"Family #1", "Family #1"},
        {"Family #12, 3 prints", "Family #12, 3 prints"},
        {"Family prints #12,3", "Family prints #12,3"},
        {"Family portraits #1,2 and more", "Family portraits #1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        SetRow(d, 0, "Print A", "1");
        d.Type(IDC_PACK_PRICE, "5");
        d.Type(IDC_MAIN_DESCRIPTION, c.main);
        d.Click(IDOK);
        ASSERT_TRUE(d.Ended());
        EXPECT_EQ(d.Result(), IDOK);
        EXPECT_EQ(pack.GetShortDescription(), c.shortMade);
        EXPECT_EQ(pack.GetDescription(), c.main);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

// A short description the user typed is checked as it stands, the main
// description aside.
TEST_F(PackEditorTag, ATypedShortDescriptionIsCheckedAsTyped)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "1");
    d.Type(IDC_PACK_PRICE, "5");
    d.Type(IDC_MAIN_DESCRIPTION, "Family #1");
    d.Type(IDC_SHORT_DESCRIPTION, "Family #1");
    ui.ExpectMessage(TagMessage);
    d.Click(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(PackText(pack), before);

    d.Type(IDC_SHORT_DESCRIPTION, "Family #1,2");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(pack.GetShortDescription(), "Family #1,2");
}

} // namespace
