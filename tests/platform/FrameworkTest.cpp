// The application object's profile functions, file dialogs and the control handles.
#include "platform/framework/Afx.h"
#include "platform/headless/HeadlessUi.h"

#include "TempFolder.h"
#include "TestDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

using testing::ElementsAre;

namespace {

// XDG_CONFIG_HOME is pointed at a temporary folder, so the profile file the test checks for lands
// there and the user's own settings are never touched; the app object lives in an inner block so
// that its destruction can be checked once it is gone.
TEST(WinAppTest, ProfileFunctionsUseTheStoreUnderTheRegistryKey)
{
    TempFolder folder;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The value is copied into a string because setenv may overwrite the storage that getenv's
    // pointer refers to.
    const std::string before = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    {
        // With no name given, the app name is taken from the running program file, here the test
        // binary.
        CWinApp app;
        EXPECT_STREQ("tests_platform", app.m_pszAppName); // the program file's name
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_STREQ("tests_platform", AfxGetAppName());
        app.SetRegistryKey("MarlowKettering");
        EXPECT_EQ(20u, app.GetProfileInt("Settings", "VATInclusive", 20));
        EXPECT_EQ("none", app.GetProfileString("Settings", "PackTemplate", "none"));
        // Without a default, a missing entry reads as the empty string.
        EXPECT_EQ("", app.GetProfileString("Settings", "PackTemplate"));
        EXPECT_TRUE(app.WriteProfileInt("Settings", "MountType", -1));
        EXPECT_TRUE(app.WriteProfileString("Settings", "PackTemplate", "/p/\xA3.csv"));
        // GetProfileInt returns an unsigned value, so the -1 written comes back as all bits set
        // and only the cast to int gives -1 again.
        EXPECT_EQ(-1, static_cast<int>(app.GetProfileInt("Settings", "MountType", 1)));
        EXPECT_EQ("/p/\xA3.csv", app.GetProfileString("Settings", "PackTemplate", ""));
        std::ifstream file(folder / "MarlowKettering/tests_platform.ini");
        EXPECT_TRUE(file.good());
    }
    // The old value is restored, or the variable removed if it had none, so later tests see the
    // environment as it was.
    if (old)
        ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    // Destroying the app clears the pointer AfxGetApp returns, and IsLive answers false for null.
    EXPECT_EQ(nullptr, AfxGetApp());
    EXPECT_FALSE(CWinApp::IsLive(nullptr));
}

TEST(WinAppTest, AnInMemoryStoreForTests)
{
    // The name given to the constructor replaces the program file's name, and AfxGetAppName
    // follows it.
    CWinApp app("Quillmark");
    app.SetRegistryKey("MarlowKettering");
    // A memory store replaces the file store, so this test writes nothing to disk and needs no
    // XDG_CONFIG_HOME.
    app.SetSettingsStore(std::make_unique<MemorySettingsStore>());
    app.WriteProfileInt("Settings", "Version", 245299);
    EXPECT_EQ(245299u, app.GetProfileInt("Settings", "Version", 0));
    EXPECT_STREQ("Quillmark", AfxGetAppName());
    // The app and the global function give the same icon handle for the same id.
    EXPECT_EQ(AfxLoadIcon(128), app.LoadIcon(128));
    EXPECT_EQ(128u, app.LoadIcon(128)->id);
    // Strings are registered by id; LoadString finds 101 and returns false for the unregistered
    // 999.
    AfxRegisterString(101, "&About Quillmark...");
    CString about;
    EXPECT_TRUE(about.LoadString(101));
    EXPECT_EQ("&About Quillmark...", about);
    EXPECT_FALSE(about.LoadString(999));
}

// HeadlessUi records each file dialog and message request and hands out the answers queued
// beforehand, in order; TempFolder supplies a scratch folder.
class FileDialogTest : public testing::Test
{
protected:
    HeadlessUi ui;
    TempFolder folder;
};

TEST_F(FileDialogTest, OpenGivesTheChosenPathAsTheFileSystemSpellsIt)
{
    // The queued answer is what DoModal will return as the chosen path.
    ui.AnswerFileDialog(folder / "Price \xC2\xA3 list.csv");
    CFileDialog dlg(TRUE, "csv", "/old/packs.csv", OFN_HIDEREADONLY, "Pack template file (*.csv)|*.csv||");
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(folder / "Price \xC2\xA3 list.csv", dlg.GetPathName().str());
    EXPECT_EQ("Price \xC2\xA3 list", dlg.GetFileTitle());
    EXPECT_EQ("Price \xC2\xA3 list.csv", dlg.GetFileName());
    EXPECT_EQ("csv", dlg.GetFileExt());
    EXPECT_EQ(folder.Path(), dlg.GetFolderPath().str());
    ASSERT_EQ(1u, ui.FileDialogs().size());
    const FileDialogRequest& r = ui.FileDialogs()[0];
    EXPECT_TRUE(r.open);
    EXPECT_EQ("csv", r.defaultExtension);
    // The request records the initial name passed to the constructor, not the queued answer.
    EXPECT_EQ("/old/packs.csv", r.fileName);
    ASSERT_EQ(1u, r.filters.size());
    EXPECT_EQ("Pack template file (*.csv)", r.filters[0].first);
    EXPECT_EQ("*.csv", r.filters[0].second);

    // With a cancel queued, the same dialog object returns IDCANCEL.
    ui.CancelFileDialog();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    // An answer without an extension gets the default one: "General" becomes "General.csv".
    ui.AnswerFileDialog(folder / "General");
    CFileDialog save(FALSE, "csv", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Pack Template file (*.csv)|*.csv||");
    ASSERT_EQ(IDOK, save.DoModal());
    EXPECT_EQ(folder / "General.csv", save.GetPathName().str());
    EXPECT_EQ("General", save.GetFileTitle());

    // A file of that name now exists, so each save of it asks first: the first question is
    // answered No, which brings the file dialog back, and the second is answered Yes, which
    // accepts the path; that makes three file dialogs in all.
    std::ofstream(folder / "taken.csv") << "x";
    ui.AnswerFileDialog(folder / "taken.csv");
    ui.ExpectMessage("taken.csv already exists.\nDo you want to replace it?", IDNO);
    ui.AnswerFileDialog(folder / "taken.csv");
    ui.ExpectMessage("taken.csv already exists.\nDo you want to replace it?", IDYES);
    ASSERT_EQ(IDOK, save.DoModal());
    EXPECT_EQ(folder / "taken.csv", save.GetPathName().str());
    EXPECT_EQ(3u, ui.FileDialogs().size());
    EXPECT_EQ("Confirm Save As", ui.Messages()[0].caption);
    // Enter alone answers No.
    EXPECT_EQ(IDNO, ui.Messages()[0].DefaultAnswer());
}

// The MB_DEFBUTTONn flag picks the nth button of the box's set; a number past the set falls back
// to the first button, as MB_OK with button 2 gives IDOK and Yes/No with button 3 gives IDYES.
TEST(MessageBoxDefaultTest, EnterPressesTheNamedButtonElseTheFirst)
{
    struct Case
    {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, IDYES},
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, DefaultAnswer(c.type)) << std::hex << c.type;
}

TEST(FileFilterTest, PairsOfDescriptionAndPattern)
{
    // The filter string alternates description and pattern separated by "|", ending in "||"; here
    // it gives two pairs, and null gives none.
    const auto f = ParseFileFilter("Text (*.txt)|*.txt|All files (*.*)|*.*||");
    ASSERT_EQ(2u, f.size());
    EXPECT_EQ("All files (*.*)", f[1].first);
    EXPECT_EQ("*.*", f[1].second);
    EXPECT_TRUE(ParseFileFilter(nullptr).empty());
}

// Members are built in declaration order: the UI and dialog first, then the session that opens the
// dialog, then the combo reference taken from the opened dialog.
class ControlsTest : public testing::Test
{
protected:
    HeadlessUi ui;
    TestDlg dlg;
    DialogSession d = ui.Open(dlg);
    CComboBox& products = *static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PRODUCT));
};

TEST_F(ControlsTest, ComboBoxEntriesAndTheirSearches)
{
    EXPECT_EQ(3, products.GetCount());
    // FindString matches a prefix regardless of case, searching from the entry after the start
    // index and wrapping to the top; -1 searches from the first.
    EXPECT_EQ(1, products.FindString(-1, "mini"));
    EXPECT_EQ(2, products.FindString(0, "LARGE")); // from after the start entry
    EXPECT_EQ(0, products.FindString(2, "large")); // round to the top
    // FindStringExact needs the whole entry, still regardless of case, so the prefix "Large" alone
    // fails.
    EXPECT_EQ(CB_ERR, products.FindStringExact(-1, "Large"));
    EXPECT_EQ(2, products.FindStringExact(-1, "large wallet"));
    EXPECT_EQ(CB_ERR, products.SelectString(-1, "Passport"));
    EXPECT_EQ(-1, products.GetCurSel());
    EXPECT_EQ(1, products.SetItemData(1, 77) + 1);
    EXPECT_EQ(77u, products.GetItemData(1));
    EXPECT_EQ(CB_ERR, products.SetItemData(5, 1));
    EXPECT_EQ(CB_ERR, products.SetCurSel(3));
    EXPECT_EQ(1, products.SetCurSel(1));
    CString text;
    products.GetLBText(1, text);
    EXPECT_EQ("Mini Wallet", text);
    // DeleteString returns the count left, 2; the selected entry moves from index 1 to 0 and the
    // selection moves with it.
    EXPECT_EQ(2, products.DeleteString(0));
    EXPECT_EQ(0, products.GetCurSel()); // the selection follows its entry
    products.ResetContent();
    EXPECT_EQ(0, products.GetCount());
    EXPECT_EQ(-1, products.GetCurSel());
    EXPECT_THAT(dlg.log, ElementsAre("init")); // no notification from the program's changes
}

TEST_F(ControlsTest, ShowingAComboTextSelectsTheFirstEntryBeginningWithIt)
{
    // Writing the member into the control selects the first entry that begins with it, regardless
    // of case.
    dlg.m_product = "large";
    dlg.UpdateData(FALSE);
    EXPECT_EQ("Large Print", d.SelectedText(IDC_PRODUCT));
    dlg.m_product = "Mini Wallet";
    dlg.UpdateData(FALSE);
    EXPECT_EQ(1, d.Selection(IDC_PRODUCT));
    // An empty text, or one that no entry begins with, leaves the current selection in place.
    for (const char* keeps : {"", "Passport"}) {
        dlg.m_product = keeps;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(1, d.Selection(IDC_PRODUCT)) << keeps;
    }
    // With nothing selected, reading the control back gives an empty text.
    products.SetCurSel(-1);
    dlg.UpdateData(TRUE);
    EXPECT_EQ("", dlg.m_product);
}

TEST_F(ControlsTest, SortedComboBoxesInsertInOrder)
{
    // The combo's initial entries are sorted regardless of case; the list box sorts each added
    // string.
    const DialogTemplate sortedTemplate{
        950,
        "Sorted",
        {0, 0, 100, 100},
        WS_CAPTION,
        "MS Sans Serif",
        8,
        {
            {100, ControlKind::ComboBox, "", {0, 0, 50, 50}, CBS_DROPDOWNLIST | CBS_SORT, {"pear", "Apple", "fig"}},
            {101, ControlKind::ListBox, "", {0, 0, 50, 50}, LBS_SORT},
        }};
    CDialog sorted(sortedTemplate);
    auto s = ui.Open(sorted);
    EXPECT_THAT(s.Entries(100), ElementsAre("Apple", "fig", "pear"));
    auto* list = static_cast<CListBox*>(sorted.GetDlgItem(101));
    // AddString returns the sorted position: "A" goes before "b", so "c" lands at 2; InsertString
    // ignores the sort and uses the given index.
    EXPECT_EQ(0, list->AddString("b"));
    EXPECT_EQ(0, list->AddString("A"));
    EXPECT_EQ(2, list->AddString("c"));
    EXPECT_EQ(1, list->InsertString(1, "unsorted at 1"));
}

TEST_F(ControlsTest, ListViewColumnsCellsAndSelection)
{
    CListCtrl& list = dlg.m_list;
    EXPECT_EQ(2, list.GetColumnCount());
    EXPECT_EQ(100, list.GetColumnWidth(1));
    // An index past the end appends, so the fourth row gets index 3.
    EXPECT_EQ(3, list.InsertItem(99, "4"));
    EXPECT_TRUE(list.SetItemText(3, 1, "Fourth"));
    // Only columns 0 and 1 exist, so setting a cell in column 2 fails.
    EXPECT_FALSE(list.SetItemText(3, 2, "no such column"));
    EXPECT_EQ("Fourth", list.GetItemText(3, 1));
    EXPECT_EQ("", list.GetItemText(9, 0));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(LVS_EX_FULLROWSELECT, list.GetExtendedStyle());

    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The list allows a single selection, so selecting row 2 clears row 1's selection while
    // leaving its focus.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // single selection: 1 is cleared
    EXPECT_EQ(1u, list.GetSelectedCount());
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(LVIS_FOCUSED, list.GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED));
    POSITION pos = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(2, list.GetNextSelectedItem(pos));
    // After the last selected item, the position becomes 0.
    EXPECT_EQ(0, pos);
    // Index -1 applies the state change to every row.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(0, list.GetFirstSelectedItemPosition());
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(3, list.GetItemCount());
    // Deleting row 0 shifts the former row 1 up to index 0.
    EXPECT_EQ("Second", d.Cell(IDC_LIST, 0, 1));
    list.DeleteAllItems();
    EXPECT_EQ(0, d.RowCount(IDC_LIST));
}

TEST_F(ControlsTest, WindowOperations)
{
    CWnd* name = dlg.GetDlgItem(IDC_NAME);
    EXPECT_EQ(IDC_NAME, name->GetDlgCtrlID());
    EXPECT_EQ(&dlg, name->GetParent());
    EXPECT_EQ(nullptr, dlg.GetDlgItem(4242));
    // EnableWindow returns whether the window was disabled before the call, hence false first and
    // true after.
    EXPECT_FALSE(name->EnableWindow(FALSE));
    EXPECT_TRUE(name->EnableWindow(TRUE));
    EXPECT_TRUE(name->ShowWindow(SW_HIDE));
    EXPECT_FALSE(d.IsVisible(IDC_NAME));
    name->ShowWindow(SW_SHOW);
    dlg.SetDlgItemText(IDC_NAME, "set");
    CString text;
    EXPECT_EQ(3, dlg.GetDlgItemText(IDC_NAME, text));
    char buffer[3];
    // The 3-byte buffer holds two characters and the terminator, so the text is cut to "se" and 2
    // is returned.
    EXPECT_EQ(2, name->GetWindowText(buffer, sizeof buffer));
    EXPECT_STREQ("se", buffer);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_PRICE));
    EXPECT_EQ(dlg.GetDlgItem(IDC_PRICE), CWnd::GetFocus());
    dlg.NextDlgCtrl();
    EXPECT_EQ(IDC_MOUNT, d.FocusId());
    d.Tab();
    EXPECT_EQ(IDC_SHORT, d.FocusId());
    d.ShiftTab().ShiftTab();
    EXPECT_EQ(IDC_PRICE, d.FocusId());
    // Only the user's focus moves notify.
    EXPECT_THAT(dlg.log, ElementsAre("init", "killfocus mount", "setfocus mount", "killfocus mount"));
    WINDOWPLACEMENT wp;
    dlg.GetWindowPlacement(&wp);
    EXPECT_EQ(300, wp.rcNormalPosition.right);
    wp.showCmd = 3;
    dlg.SetWindowPlacement(&wp);
    WINDOWPLACEMENT back;
    dlg.GetWindowPlacement(&back);
    EXPECT_EQ(3u, back.showCmd);
    CEdit unbound;
    // A control never bound to a window throws on use.
    EXPECT_THROW(unbound.SetWindowText("x"), std::logic_error);
}

// A title made from a path: the window's text is program text, with "?"
// for what Windows-1252 lacks, while the title bar shows the path's own
// characters; two names that the program's text shows alike are two titles.
TEST_F(ControlsTest, ATitleMadeFromAPathShowsThePathsOwnCharacters)
{
    // Each case gives the path, the window text expected in program text with "?" for what it
    // lacks, and the title bar text expected in UTF-8 with the path's own characters; bytes that
    // are no UTF-8 become "?" in both.
    struct Case
    {
        std::string path;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"/data/Cena-\xC5\x82.csv", "Pr\xE9vu: /data/Cena-?.csv", "Pr\xC3\xA9vu: /data/Cena-\xC5\x82.csv"},
        {"/data/Cena-\xC5\x9B.csv", "Pr\xE9vu: /data/Cena-?.csv", "Pr\xC3\xA9vu: /data/Cena-\xC5\x9B.csv"},
        {"/data/Caf\xC3\xA9.csv", "Pr\xE9vu: /data/Caf\xE9.csv", "Pr\xC3\xA9vu: /data/Caf\xC3\xA9.csv"},
        {"/data/\xB3\x80.csv", "Pr\xE9vu: /data/??.csv", "Pr\xC3\xA9vu: /data/??.csv"}, // bytes that are no UTF-8
        {"", "Pr\xE9vu: ", "Pr\xC3\xA9vu: "},
    };
    for (const Case& c : cases) {
        dlg.SetWindowTextWithPath("Pr\xE9vu: ", c.path);
        EXPECT_EQ(c.text, d.Title()) << c.path;
        EXPECT_EQ(c.shown, d.ShownTitle()) << c.path;
    }
    // Program text alone is converted whole, "?" included.
    dlg.SetWindowText("Cena-?.csv \x80");
    // The literal "?" stays "?", and the program-text byte becomes its UTF-8 form.
    EXPECT_EQ("Cena-?.csv \xE2\x82\xAC", d.ShownTitle());
}

TEST_F(ControlsTest, TypingKeysRaisesAChangePerCharacter)
{
    // TypeKeys enters one character at a time and raises a change for each, so "ab" logs two
    // changes.
    d.TypeKeys(IDC_NAME, "ab");
    EXPECT_EQ("ab", d.Text(IDC_NAME));
    EXPECT_THAT(dlg.log, ElementsAre("init", "change name", "change name"));
    // Type sets the whole text at once and raises nothing when the text is unchanged, so the log
    // stays at three entries.
    d.Type(IDC_NAME, "ab"); // the same text: no change
    EXPECT_EQ(3u, dlg.log.size());
}

} // namespace
