// "Unsaved changes" means the set differs from its file: leaving the mount
// type as it was, or OK in the pack editor on a pack left as it was, marks
// nothing and writes no setting; every real change marks the set.
#include "AppFixture.h"

#include "res/CodeGeneratorTemplate.h"

#include <functional>

using namespace app_test;

namespace {

class UnsavedChanges : public WorkFileTest
{
protected:
    // Opens the work file, its changes discarded when the set has any.
    void OpenWorkFile(HeadlessUi& ui, DialogDriver& d, const CQuillmarkDlg& dlg)
    {
        if (dlg.HasUnsavedChanges())
            ui.ExpectMessage("There are unsaved changes. Save now?", IDNO);
        ui.AnswerFileDialog(WorkFile());
        d.Click(IDC_OPEN);
        ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    }
};

TEST_F(UnsavedChanges, LeavingTheMountTypeAsItWasChangesNothing)
{
    struct Way
    {
        const char* what;
        std::function<void(HeadlessUi&, DialogDriver&)> leave;
    };
    const Way ways[] = {
        {"Tab", [](HeadlessUi&, DialogDriver& d) { d.Focus(IDC_MOUNT_TYPE).Tab(); }},
        {"Shift+Tab", [](HeadlessUi&, DialogDriver& d) { d.Focus(IDC_MOUNT_TYPE).ShiftTab(); }},
        {"the same value typed",
         [](HeadlessUi&, DialogDriver& d) { d.Type(IDC_MOUNT_TYPE, "2").Type(IDC_MOUNT_TYPE, "1").Tab(); }},
        {"a leading zero", [](HeadlessUi&, DialogDriver& d) { d.Type(IDC_MOUNT_TYPE, "01").Tab(); }},
        {"a click on the pack list",
         [](HeadlessUi&, DialogDriver& d) { d.Focus(IDC_MOUNT_TYPE).ClickItem(IDC_PACK_LIST, 0); }},
        {"no number",
         [](HeadlessUi& ui, DialogDriver& d) {
             ui.ExpectMessage("Enter a positive integer.");
             d.Type(IDC_MOUNT_TYPE, "two").Tab();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        OpenWorkFile(ui, d, dlg);
        ProgramSettings::SetMountType(0); // a usable code the field does not show
        way.leave(ui, d);
        EXPECT_FALSE(dlg.HasUnsavedChanges());
        EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
        EXPECT_EQ(dlg.GetPacks().GetMountType(), 1);
        EXPECT_EQ(ProgramSettings::MountType(), 0);
        ui.VerifyAllMet();
    }

    // A real change marks the set and is stored.
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenWorkFile(ui, d, dlg);
    ProgramSettings::SetMountType(1);
    d.Type(IDC_MOUNT_TYPE, "0").Tab();
    EXPECT_TRUE(dlg.HasUnsavedChanges());
    EXPECT_EQ(dlg.GetPacks().GetMountType(), 0);
    EXPECT_EQ(ProgramSettings::MountType(), 0);
}

// A new user's first steps: an empty set without a file, a Tab through the
// mount type, Exit. Nothing asks to be saved.
TEST_F(UnsavedChanges, AnEmptySetTabbedThroughEndsWithoutAQuestion)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    d.Focus(IDC_MOUNT_TYPE).Tab();
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.FileDialogs().empty());
}

TEST_F(UnsavedChanges, OkInTheEditorMarksTheSetOnlyWhenThePackChanged)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenWorkFile(ui, d, dlg);

    // Nothing changed in the editor.
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) { e.Click(IDOK); });
    d.ClickItem(IDC_PACK_LIST, 0);
    d.Click(IDC_EDIT_PACK);
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    // A change made and undone again is no change either.
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        e.Type(ProductRowControls[0].quantity, "3");
        e.Type(ProductRowControls[0].quantity, "2");
        e.Click(IDOK);
    });
    d.DoubleClickItem(IDC_PACK_LIST, 0);
    EXPECT_FALSE(dlg.HasUnsavedChanges());

    // A real change, in a field or a row, marks it.
    const std::function<void(DialogDriver&)> changes[] = {
        [](DialogDriver& e) { e.Type(IDC_PACK_PRICE, "12.75"); },
        [](DialogDriver& e) { e.Type(ProductRowControls[1].quantity, "2"); },
        [](DialogDriver& e) { e.Click(IDC_NO_PANDP); },
        [](DialogDriver& e) { e.Type(IDC_SHORT_DESCRIPTION, ""); }, // made from the main description
    };
    for (const auto& change : changes) {
        OpenWorkFile(ui, d, dlg);
        ASSERT_FALSE(dlg.HasUnsavedChanges());
        ui.ExpectDialog(IDD_PACK_GENERATOR, [&](DialogDriver& e) {
            change(e);
            e.Click(IDOK);
        });
        d.ClickItem(IDC_PACK_LIST, 0);
        d.Click(IDC_EDIT_PACK);
        EXPECT_TRUE(dlg.HasUnsavedChanges());
        EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    }

    // A pack added is a change, however plain.
    OpenWorkFile(ui, d, dlg);
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        e.Type(IDC_PACK_PRICE, "0");
        e.Type(IDC_MAIN_DESCRIPTION, "Empty");
        e.Click(IDOK);
    });
    d.Click(IDC_ADD_PACK);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 5);
    EXPECT_TRUE(dlg.HasUnsavedChanges());
    ui.VerifyAllMet();
}

} // namespace
