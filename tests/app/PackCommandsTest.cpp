// The main window's pack and setting commands as the user gives them: Add,
// Edit, Delete, the moves, the mount type, the service, the client
// discount, the VAT box and the mount-types dialog.
#include "AppFixture.h"

#include "model/PackFixture.h"
#include "res/CodeGeneratorTemplate.h"

#include <functional>

using namespace app_test;

namespace {

class PackCommands : public WorkFileTest
{
protected:
    std::vector<std::string> PackNames(DialogDriver& d)
    {
        std::vector<std::string> names;
        for (int r = 0; r < d.RowCount(IDC_PACK_LIST); ++r)
            names.push_back(d.Cell(IDC_PACK_LIST, r, 7));
        return names;
    }

    std::vector<std::string> Charges(DialogDriver& d, int count)
    {
        std::vector<std::string> charges;
        for (int r = 0; r < count; ++r)
            charges.push_back(d.Text(PackRowControls[r].charge));
        return charges;
    }

    // A set of count copies of a one-line pack of Print A.
    std::string WriteSetOf(int count)
    {
        PacksCollection set;
        for (int i = 0; i < count; ++i)
            set.AddPack(pack_test::MakePack("Pack " + std::to_string(i + 1), {pack_test::Line(5, 1)}, 500));
        const std::string path = temp / ("set" + std::to_string(count) + ".csv");
        WriteFile(path, pack_test::WriteSetBytes(set));
        return path;
    }

    static void Cancel(DialogDriver& editor) { editor.Click(IDCANCEL); }

    // Types keys one at a time into an edit, as a user does: the first
    // replaces the text (all of it selected); '\b' is Backspace.
    static void TypeOver(DialogDriver& d, int id, const std::string& keys)
    {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::string text = k == 0 ? std::string() : d.Text(id);
            if (keys[k] != '\b')
                text += keys[k];
            else if (!text.empty())
                text.pop_back();
            d.Type(id, text);
        }
    }
};

TEST_F(PackCommands, AddRunsTheEditorAndAppendsThePack)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    d.Type(IDC_DISCOUNT, "10");

    // Cancel adds nothing.
    ui.ExpectDialog(IDD_PACK_GENERATOR, Cancel);
    d.Click(IDC_ADD_PACK);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        // The editor works with the set's service, mount type and discount.
        EXPECT_EQ(e.Text(IDC_MAIN_DESCRIPTION), "");
        e.Select(ProductRowControls[0].product, "Print A");
        e.Type(ProductRowControls[0].quantity, "3");
        e.Type(IDC_PACK_PRICE, "9.99");
        e.Type(IDC_MAIN_DESCRIPTION, "Added");
        e.Type(IDC_SHORT_DESCRIPTION, "Add");
        e.Click(IDOK);
    });
    d.Click(IDC_ADD_PACK);
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 5);
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 4, 7), "Added");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 4, 9), "A");
    EXPECT_EQ(d.Text(PackRowControls[4].label), "Add");
    EXPECT_EQ(d.Text(PackRowControls[4].retail), "9.99");
    EXPECT_TRUE(d.IsVisible(PackRowControls[4].charge));
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    EXPECT_TRUE(dlg.HasUnsavedChanges());
}

TEST_F(PackCommands, AddRefusesFromThirtyOnePacks)
{
    MainWindow w(WriteSetOf(30));
    auto& [ui, dlg, d] = w;
    ui.ExpectDialog(IDD_PACK_GENERATOR, Cancel);
    d.Click(IDC_ADD_PACK);
    for (const int count : {31, 32}) {
        SCOPED_TRACE(count);
        OpenFile(ui, d, WriteSetOf(count));
        ASSERT_EQ(d.RowCount(IDC_PACK_LIST), count);
        ui.ExpectMessage("There is no more room for new packs");
        d.Click(IDC_ADD_PACK);
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), count);
        EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
    }
    OpenFile(ui, d, WriteSetOf(33));
    EXPECT_FALSE(d.IsEnabled(IDC_ADD_PACK));
}

TEST_F(PackCommands, EditByButtonAndDoubleClick)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;

    // Nothing selected: Edit is not offered.
    EXPECT_FALSE(d.IsEnabled(IDC_EDIT_PACK));

    // Cancel leaves everything as it was.
    d.ClickItem(IDC_PACK_LIST, 1);
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        EXPECT_EQ(e.Text(IDC_MAIN_DESCRIPTION), "Large");
        e.Type(IDC_MAIN_DESCRIPTION, "Changed");
        e.Click(IDCANCEL);
    });
    d.Click(IDC_EDIT_PACK);
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 7), "Large");
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), 1);

    // OK changes the set's own pack.
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        e.Type(IDC_MAIN_DESCRIPTION, "Changed");
        e.Click(IDOK);
    });
    d.Click(IDC_EDIT_PACK);
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 7), "Changed");
    EXPECT_EQ(dlg.GetPacks().GetPack(1)->GetDescription(), "Changed");
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    // The list is filled afresh: nothing is selected.
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), -1);

    // A double click edits too; OK without a change still marks the set.
    d.Click(IDC_SAVE);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        EXPECT_EQ(e.Text(IDC_MAIN_DESCRIPTION), "Extras");
        e.Click(IDOK);
    });
    d.DoubleClickItem(IDC_PACK_LIST, 2);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));

    // A double click below the packs edits nothing.
    d.DoubleClickItem(IDC_PACK_LIST, -1);
    EXPECT_EQ(ui.DialogsRun().size(), 4u);
}

TEST_F(PackCommands, DeleteAsksWithThePacksNumber)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    d.ClickItem(IDC_PACK_LIST, 2);
    ui.ExpectMessage("Are you sure you want to delete pack 3?", IDNO);
    d.Click(IDC_DELETE_PACK);
    EXPECT_EQ(ui.Messages().back().Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(PackNames(d), (std::vector<std::string>{"Family", "Large", "Extras", "Client pack"}));
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    ui.ExpectMessage("Are you sure you want to delete pack 3?", IDYES);
    d.Click(IDC_DELETE_PACK);
    EXPECT_EQ(PackNames(d), (std::vector<std::string>{"Family", "Large", "Client pack"}));
    EXPECT_EQ(d.Text(PackRowControls[2].label), "Cl");
    EXPECT_EQ(d.Text(PackRowControls[3].label), "");
    EXPECT_FALSE(d.IsVisible(PackRowControls[3].retail));
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), -1);
    EXPECT_FALSE(d.IsEnabled(IDC_DELETE_PACK));
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
}

// After a deletion the keys go to the pack list, which has no selected pack,
// so that the user can pick the next one; when no pack is left, to Add Pack.
TEST_F(PackCommands, AfterADeletionTheFocusIsOnTheListOrOnAddPack)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenFile(ui, d, WriteSetOf(2));
    d.ClickItem(IDC_PACK_LIST, 1);
    ui.ExpectMessage("Are you sure you want to delete pack 2?", IDNO);
    d.Click(IDC_DELETE_PACK);
    EXPECT_EQ(d.FocusId(), IDC_DELETE_PACK);

    for (const int left : {1, 0}) {
        SCOPED_TRACE(left);
        d.ClickItem(IDC_PACK_LIST, 0);
        ui.ExpectMessage("Are you sure you want to delete pack 1?", IDYES);
        d.Click(IDC_DELETE_PACK);
        ASSERT_EQ(d.RowCount(IDC_PACK_LIST), left);
        EXPECT_EQ(d.Selection(IDC_PACK_LIST), -1);
        EXPECT_EQ(d.FocusId(), left > 0 ? IDC_PACK_LIST : IDC_ADD_PACK);
    }
    // Enter on Add Pack opens the editor.
    ui.ExpectDialog(IDD_PACK_GENERATOR, Cancel);
    d.Enter();
}

TEST_F(PackCommands, MovesKeepThePackSelected)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    d.ClickItem(IDC_PACK_LIST, 0);
    d.Click(IDC_MOVE_DOWN);
    EXPECT_EQ(PackNames(d), (std::vector<std::string>{"Large", "Family", "Extras", "Client pack"}));
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), 1);
    EXPECT_EQ(d.FocusId(), IDC_PACK_LIST);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    EXPECT_EQ(d.Text(PackRowControls[0].label), "Lg");
    EXPECT_EQ(d.Text(PackRowControls[1].label), "Fam");
    d.Click(IDC_MOVE_DOWN).Click(IDC_MOVE_DOWN);
    EXPECT_EQ(PackNames(d), (std::vector<std::string>{"Large", "Extras", "Client pack", "Family"}));
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), 3);
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_DOWN));
    EXPECT_TRUE(d.IsEnabled(IDC_MOVE_UP));
    d.Click(IDC_MOVE_UP);
    EXPECT_EQ(PackNames(d), (std::vector<std::string>{"Large", "Extras", "Family", "Client pack"}));
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), 2);
    // The list's numbers follow the order.
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 2, 0), "3");

    // The saved file has the new order.
    d.Click(IDC_SAVE);
    PacksCollection saved;
    pack_test::ReadSetBytes(saved, ReadFile(WorkFile()));
    ASSERT_EQ(saved.GetPackCount(), 4u);
    EXPECT_EQ(saved.GetPack(2)->GetDescription(), "Family");
}

TEST_F(PackCommands, MountTypeOnLeavingTheField)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    const std::vector<std::string> before = Charges(d, 4);

    // Tabbing through without a change changes nothing and writes nothing.
    ProgramSettings::SetMountType(5);
    d.Focus(IDC_MOUNT_TYPE).Tab();
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
    EXPECT_EQ(ProgramSettings::MountType(), 5);

    // Mount type 2 is not made in the large size of pack 2's mounted print.
    d.Type(IDC_MOUNT_TYPE, "2");
    ui.ExpectMessage("One or more products in the packs are invalid with this mount type\n"
                     "(possibly the mount is not available in that type and size)");
    d.Tab();
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    EXPECT_EQ(dlg.GetPacks().GetMountType(), 1);
    EXPECT_EQ(ProgramSettings::MountType(), 1);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    // The refused type changed no charge.
    EXPECT_EQ(Charges(d, 4), before);

    // 0 is always accepted; the rows show its charges at once, as a later
    // refresh does.
    d.Focus(IDC_MOUNT_TYPE).Type(IDC_MOUNT_TYPE, "0").Tab();
    EXPECT_EQ(dlg.GetPacks().GetMountType(), 0);
    EXPECT_EQ(ProgramSettings::MountType(), 0);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), "No Mount");
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    const std::vector<std::string> unmounted = Charges(d, 4);
    EXPECT_NE(unmounted, before);
    d.Click(IDC_VAT_INCLUSIVE).Click(IDC_VAT_INCLUSIVE);
    EXPECT_EQ(Charges(d, 4), unmounted);

    // A type that every pack can take, given while leaving for a button
    // whose command then runs.
    d.Focus(IDC_MOUNT_TYPE).Type(IDC_MOUNT_TYPE, "10");
    ui.ExpectDialog(IDD_MOUNT_TYPES, [](DialogDriver& m) { m.Click(IDOK); });
    d.Click(IDC_VIEW_MOUNT_TYPES);
    EXPECT_EQ(dlg.GetPacks().GetMountType(), 10);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), "Standard mounts supplied by client");
    EXPECT_EQ(ProgramSettings::MountType(), 10);
}

TEST_F(PackCommands, MountTypeThatIsNotANumber)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    d.Focus(IDC_MOUNT_TYPE).Type(IDC_MOUNT_TYPE, "two");
    ui.ExpectMessage("Enter a positive integer.");
    d.Tab();
    // The field keeps its value, so the set has not changed.
    EXPECT_EQ(dlg.GetPacks().GetMountType(), 1);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    EXPECT_EQ(ProgramSettings::MountType(), 1);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
}

TEST_F(PackCommands, ServiceChangeMarksTheSetAndShowsItsCharges)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    const std::vector<std::string> before = Charges(d, 4);
    d.Select(IDC_SERVICE_TYPE, 0);
    EXPECT_EQ(ProgramSettings::ServiceType(), 0);
    EXPECT_EQ(dlg.GetPacks().GetServiceType(), 0);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    // The rows show the Return Only charges at once, as a later refresh does.
    const std::vector<std::string> returnOnly = Charges(d, 4);
    EXPECT_NE(returnOnly, before);
    d.Type(IDC_DISCOUNT, "0.0");
    EXPECT_EQ(Charges(d, 4), returnOnly);
    d.Select(IDC_SERVICE_TYPE, "Full Service");
    EXPECT_EQ(Charges(d, 4), before);
}

TEST_F(PackCommands, ClientDiscountWhileTyping)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    const std::string full = d.Text(PackRowControls[0].charge);

    // Typed key by key: "12." stays as typed, so that 12.5 can be typed.
    d.Clear(IDC_DISCOUNT);
    d.TypeKeys(IDC_DISCOUNT, "12.5");
    EXPECT_EQ(d.Text(IDC_DISCOUNT), "12.5");
    int stored = 0;
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, 1250);
    EXPECT_NE(d.Text(PackRowControls[0].charge), full);
    d.Type(IDC_DISCOUNT, "12.");
    EXPECT_EQ(d.Text(IDC_DISCOUNT), "12.");
    EXPECT_EQ(ProgramSettings::ClientDiscount(), 12);

    // 1.15 is stored as 114 and reads back as 1.14.
    d.Type(IDC_DISCOUNT, "1.15");
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, 114);
    // A negative percentage is taken and stored.
    d.Type(IDC_DISCOUNT, "-2");
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, -200);
    // The discount is a setting, not part of the set.
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    // A text that is no number, in an entry begun with -2 in force: the
    // message, and -2 is back.
    d.Tab().ShiftTab();
    const std::string charge = d.Text(PackRowControls[0].charge);
    ui.ExpectMessage("Enter a number.");
    d.Type(IDC_DISCOUNT, "abc");
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, -200);
    EXPECT_EQ(d.Text(IDC_DISCOUNT), "-2");
    EXPECT_EQ(d.Text(PackRowControls[0].charge), charge);

    d.Type(IDC_DISCOUNT, "0");
    EXPECT_EQ(d.Text(PackRowControls[0].charge), full);
}

// A number being typed ("", "-", "12.", "1e") is not checked while it is
// typed, key by key: the discount last taken stays in force, in the charges
// and in the setting, until a whole number is typed; a text still unfinished
// when the field is left is refused then, and the discount in force when the
// entry began comes back.
TEST_F(PackCommands, ADiscountBeingTypedIsTakenOnceItIsANumber)
{
    struct Typing
    {
        const char* keys; // over "15", all of it selected; '\b' is Backspace
        int stored;       // "MKDiscount" afterwards
        bool leavingRefuses;
    };
    const Typing typings[] = {
        {"\b", 1500, true}, // cleared to type another
        {"-", 1500, true},     {"-5", -500, false}, {"\b-", 1500, true},  {"+", 1500, true},
        {".", 1500, true},     {".5", 50, false},   {"12.", 1200, false}, // reads as 12
        {"12.5", 1250, false}, {"1e", 100, true},                         // 1 is taken on the way
        {"2e-", 200, true},    {"2e-1", 20, false}, {"5\b", 500, true},   {"7\b8", 800, false},
    };
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    d.Type(IDC_DISCOUNT, "15");
    const std::vector<std::string> at15 = Charges(d, 4);
    for (const Typing& t : typings) {
        SCOPED_TRACE(t.keys);
        // 15 in force, then back into the field, its text selected; a box at
        // any key would fail the test.
        d.Type(IDC_DISCOUNT, "15").Tab().ShiftTab();
        const std::size_t messages = ui.Messages().size();
        TypeOver(d, IDC_DISCOUNT, t.keys);
        const std::string typed = d.Text(IDC_DISCOUNT);
        int stored = 0;
        ASSERT_TRUE(StoredInt("MKDiscount", stored));
        EXPECT_EQ(stored, t.stored);
        EXPECT_EQ(Charges(d, 4) == at15, t.stored == 1500);
        EXPECT_EQ(ui.Messages().size(), messages);

        if (t.leavingRefuses)
            ui.ExpectMessage("Enter a number.");
        d.Tab();
        EXPECT_EQ(ui.Messages().size(), messages + (t.leavingRefuses ? 1 : 0));
        EXPECT_EQ(d.FocusId(), t.leavingRefuses ? IDC_DISCOUNT : IDC_VAT_INCLUSIVE);
        ASSERT_TRUE(StoredInt("MKDiscount", stored));
        if (t.leavingRefuses) {
            EXPECT_EQ(d.Text(IDC_DISCOUNT), "15");
            EXPECT_EQ(d.SelectedText(IDC_DISCOUNT), "15");
            EXPECT_EQ(stored, 1500);
            EXPECT_EQ(Charges(d, 4), at15);
        } else {
            EXPECT_EQ(d.Text(IDC_DISCOUNT), typed);
            EXPECT_EQ(stored, t.stored);
        }
    }
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
}

// One message for one bad entry, at whichever moment it comes; after it the
// discount in force when the entry began is back, in the field (selected,
// so that typing replaces it), in the charges and in "MKDiscount", whatever
// was taken on the way. Leaving the field then brings no second message.
TEST_F(PackCommands, ARefusedDiscountEntryBringsBackTheDiscountItBeganWith)
{
    struct Entry
    {
        const char* keys; // over "12.5", all of it selected
        const char* message;
        bool atTheLastKey; // else on leaving the field
    };
    const Entry entries[] = {
        {"1x", "Enter a number.", true},                                         // 1 taken on the way
        {"150", "The Marlow Kettering discount cannot be more than 100%", true}, // 1 and 15 on the way
        {"-150", "The Marlow Kettering discount cannot be less than -100%", true},
        {"1e", "Enter a number.", false},
        {"7\b", "Enter a number.", false},
        {"-", "Enter a number.", false},
    };
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenFile(ui, d, WorkFile());
    d.Type(IDC_DISCOUNT, "12.5").Tab();
    const std::vector<std::string> at12_5 = Charges(d, 4);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.keys);
        d.ShiftTab();
        ASSERT_EQ(d.SelectedText(IDC_DISCOUNT), "12.5");
        const std::size_t before = ui.Messages().size();
        if (e.atTheLastKey)
            ui.ExpectMessage(e.message);
        TypeOver(d, IDC_DISCOUNT, e.keys);
        EXPECT_EQ(ui.Messages().size(), before + (e.atTheLastKey ? 1 : 0));
        if (!e.atTheLastKey) {
            ui.ExpectMessage(e.message);
            d.Tab();
        }
        EXPECT_EQ(ui.Messages().size(), before + 1);
        EXPECT_EQ(d.FocusId(), IDC_DISCOUNT);
        EXPECT_EQ(d.Text(IDC_DISCOUNT), "12.5");
        EXPECT_EQ(d.SelectedText(IDC_DISCOUNT), "12.5");
        int stored = 0;
        ASSERT_TRUE(StoredInt("MKDiscount", stored));
        EXPECT_EQ(stored, 1250);
        EXPECT_EQ(Charges(d, 4), at12_5);

        d.Tab();
        EXPECT_EQ(ui.Messages().size(), before + 1);
        EXPECT_EQ(d.FocusId(), IDC_VAT_INCLUSIVE);
        ASSERT_TRUE(StoredInt("MKDiscount", stored));
        EXPECT_EQ(stored, 1250);
    }
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
}

// A discount left half typed is checked before whatever the user does next
// runs: leaving the field, a click on a button, a box or the lists, Exit,
// Escape, Enter. The message comes once; the focus is back on the field with
// the discount in force before the entry, selected, and nothing else
// happens.
TEST_F(PackCommands, ADiscountLeftHalfTypedIsCheckedBeforeTheNextCommand)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenFile(ui, d, WorkFile());
    d.Type(IDC_DISCOUNT, "15").Tab();
    const std::vector<std::string> at15 = Charges(d, 4);
    const std::string file = ReadFile(WorkFile());
    struct Way
    {
        const char* what;
        std::function<void(DialogDriver&)> act;
    };
    const Way ways[] = {
        {"Tab", [](DialogDriver& m) { m.Tab(); }},
        {"Shift+Tab", [](DialogDriver& m) { m.ShiftTab(); }},
        // No editor opens: an unexpected dialog would fail the test.
        {"Add Pack", [](DialogDriver& m) { m.Click(IDC_ADD_PACK); }},
        {"the VAT box", [](DialogDriver& m) { m.Click(IDC_VAT_INCLUSIVE); }},
        {"a pack", [](DialogDriver& m) { m.ClickItem(IDC_PACK_LIST, 1); }},
        {"a pack twice", [](DialogDriver& m) { m.DoubleClickItem(IDC_PACK_LIST, 1); }},
        {"the service", [](DialogDriver& m) { m.Select(IDC_SERVICE_TYPE, 0); }},
        {"the mount type", [](DialogDriver& m) { m.Type(IDC_MOUNT_TYPE, "0"); }},
        {"Exit", [](DialogDriver& m) { m.Click(IDOK); }},
        {"Escape", [](DialogDriver& m) { m.Escape(); }},
        {"the close box", [](DialogDriver& m) { m.Close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const std::size_t before = ui.Messages().size();
        d.Type(IDC_DISCOUNT, "-");
        ui.ExpectMessage("Enter a number.");
        way.act(d);
        EXPECT_EQ(ui.Messages().size(), before + 1);
        EXPECT_FALSE(d.Ended());
        EXPECT_EQ(d.FocusId(), IDC_DISCOUNT);
        EXPECT_EQ(d.SelectedText(IDC_DISCOUNT), "15");
        int stored = 0;
        ASSERT_TRUE(StoredInt("MKDiscount", stored));
        EXPECT_EQ(stored, 1500);
        EXPECT_EQ(Charges(d, 4), at15);
    }
    EXPECT_FALSE(d.IsChecked(IDC_VAT_INCLUSIVE));
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), -1);
    EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 2);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    // Enter presses Save, which takes the fields: the message, nothing written,
    // and the discount of before the entry back, though 5 was taken on the way.
    d.Select(IDC_SERVICE_TYPE, 1);
    const std::vector<std::string> at15Service1 = Charges(d, 4);
    TypeOver(d, IDC_DISCOUNT, "5e");
    ui.ExpectMessage("Enter a number.");
    d.Enter();
    EXPECT_EQ(d.FocusId(), IDC_DISCOUNT);
    EXPECT_EQ(d.SelectedText(IDC_DISCOUNT), "15");
    EXPECT_EQ(ReadFile(WorkFile()), file);
    int stored = 0;
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, 1500);
    EXPECT_EQ(Charges(d, 4), at15Service1);

    // Typing over the selected text mends it.
    d.Type(IDC_DISCOUNT, "5");
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, 500);
    d.Tab();
    EXPECT_EQ(d.FocusId(), IDC_VAT_INCLUSIVE);
}

// A discount beyond the whole charge either way (more than 100% off, or a
// surcharge of more than 100%) is refused; the discount in force when the
// entry began comes back, selected so that typing replaces it. 100 and
// -100 themselves are taken.
TEST_F(PackCommands, ADiscountBeyondAHundredPercentIsRefused)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenFile(ui, d, WorkFile());
    d.Type(IDC_DISCOUNT, "15").Tab();
    const std::vector<std::string> at15 = Charges(d, 4);
    int stored = 0;
    const char* const more = "The Marlow Kettering discount cannot be more than 100%";
    const char* const less = "The Marlow Kettering discount cannot be less than -100%";
    const std::pair<const char*, const char*> refusals[] = {{"150", more},  {"100.01", more},  {"1e3", more},
                                                            {"-150", less}, {"-100.01", less}, {"-1e3", less}};
    for (const auto& [typed, message] : refusals) {
        SCOPED_TRACE(typed);
        ui.ExpectMessage(message);
        d.Type(IDC_DISCOUNT, typed);
        EXPECT_EQ(d.Text(IDC_DISCOUNT), "15");
        EXPECT_EQ(d.FocusId(), IDC_DISCOUNT);
        EXPECT_EQ(d.SelectedText(IDC_DISCOUNT), "15");
        ASSERT_TRUE(StoredInt("MKDiscount", stored));
        EXPECT_EQ(stored, 1500);
        EXPECT_EQ(Charges(d, 4), at15);
    }
    EXPECT_EQ(ui.Messages().size(), 6u);

    d.Type(IDC_DISCOUNT, "100");
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, 10000);
    EXPECT_EQ(Charges(d, 4), std::vector<std::string>(4, "0.00"));
    d.Type(IDC_DISCOUNT, "-100");
    ASSERT_TRUE(StoredInt("MKDiscount", stored));
    EXPECT_EQ(stored, -10000);
    EXPECT_EQ(ui.Messages().size(), 6u);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
}

TEST_F(PackCommands, DiscountComesBackAfterARestart)
{
    {
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        d.Type(IDC_DISCOUNT, "1.15");
    }
    catalogue_test::ResetGlobalCatalogue();
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_EQ(d.Text(IDC_DISCOUNT), "1.14");
}

TEST_F(PackCommands, VatBoxWritesItsSetting)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    const std::string without = d.Text(PackRowControls[0].charge);
    d.Click(IDC_VAT_INCLUSIVE);
    EXPECT_EQ(ProgramSettings::VatInclusive(), 1);
    EXPECT_NE(d.Text(PackRowControls[0].charge), without);
    d.Click(IDC_VAT_INCLUSIVE);
    EXPECT_EQ(ProgramSettings::VatInclusive(), 0);
    EXPECT_EQ(d.Text(PackRowControls[0].charge), without);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
}

TEST_F(PackCommands, MountTypesTable)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectDialog(IDD_MOUNT_TYPES, [](DialogDriver& m) {
        // Size 0 gives no column; the rows count the first size's prices.
        EXPECT_EQ(m.Headings(IDC_MOUNT_TYPE_TABLE), (std::vector<std::string>{"M", "Description", "Large"}));
        ASSERT_EQ(m.RowCount(IDC_MOUNT_TYPE_TABLE), 3);
        EXPECT_EQ(m.Row(IDC_MOUNT_TYPE_TABLE, 0), (std::vector<std::string>{"0", "No Mount", ""}));
        EXPECT_EQ(m.Row(IDC_MOUNT_TYPE_TABLE, 1), (std::vector<std::string>{"1", "Standard", "Y"}));
        EXPECT_EQ(m.Row(IDC_MOUNT_TYPE_TABLE, 2), (std::vector<std::string>{"2", "Deluxe", ""}));
        m.Click(IDOK);
    });
    d.Click(IDC_VIEW_MOUNT_TYPES);
}

} // namespace

namespace {

TEST_F(PackCommands, ProductTextsMarkMonoAndUnmountedLines)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    // A and L can have a mount, B cannot.
    PacksCollection set;
    set.AddPack(pack_test::MakePack("Marks", {pack_test::Line(5, 2, false, true), pack_test::Line(5, 1, true, true),
                                              pack_test::Line(5, 3, false, false), pack_test::Line(7, 1, false, true),
                                              pack_test::Line(9, 4, true, false)}));
    const std::string path = temp / "marks.csv";
    WriteFile(path, pack_test::WriteSetBytes(set));
    OpenFile(ui, d, path);
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 1);
    const std::vector<std::string> row = d.Row(IDC_PACK_LIST, 0);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 8, row.begin() + 18),
              (std::vector<std::string>{"2", "A BW NM", "1", "A BW", "3", "A NM", "1", "B BW", "4", "L"}));
}

} // namespace
