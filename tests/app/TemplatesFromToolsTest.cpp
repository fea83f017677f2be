// Open of pack-template files that a spreadsheet or a script saved again, as
// the user meets it: what cannot be read is refused with its row and column
// and the window keeps what it had; what the set leaves out is told.
#include "AppFixture.h"

#include "model/PackTemplateFile.h"

using namespace app_test;

namespace {

const char* const UnsavedPrompt = "There are unsaved changes. Save now?";

class TemplatesFromTools : public WorkFileTest
{
protected:
    void SetUp() override
    {
        WorkFileTest::SetUp();
        const std::size_t headerEnd = original.find("\r\n") + 2;
        header = original.substr(0, headerEnd);
        for (std::size_t at = headerEnd; at < original.size();) {
            const std::size_t end = original.find("\r\n", at);
            rows.push_back(original.substr(at, end - at));
            at = end + 2;
        }
    }


    void OpenFile(HeadlessUi& ui, DialogDriver& d, const std::string& path)
    {
        ui.AnswerFileDialog(path);
        d.Click(IDC_OPEN);
    }

    std::string Written(const std::string& name, const std::string& bytes)
    {
        const std::string path = temp / name;
        WriteFile(path, bytes);
        return path;
    }

    std::string header;
    std::vector<std::string> rows;
};

// A field that is not wholly a number: the box names the row and the
// column; the window keeps its set, path and setting, changes and all.
TEST_F(TemplatesFromTools, AFieldThatCannotBeReadRefusesTheFile)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenFile(ui, d, WorkFile());
    d.Select(IDC_SERVICE_TYPE, 1);
    ASSERT_TRUE(dlg.HasUnsavedChanges());

    std::string bytes = original;
    bytes.replace(bytes.find("\"8\""), 3, "\"49,99\"");
    const std::string comma = Written("comma.csv", bytes);
    ui.ExpectMessage(UnsavedPrompt, IDNO);
    ui.ExpectMessage(comma + " is not a pack template file: row 3, column \"Price\" holds \"49,99\".");
    OpenFile(ui, d, comma);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
    EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 1);
    EXPECT_TRUE(dlg.HasUnsavedChanges());

    // The same from a clean set; a quantity below 0, a character Windows-1252
    // cannot hold.
    d.Select(IDC_SERVICE_TYPE, 2);
    d.Click(IDC_SAVE);
    ASSERT_FALSE(dlg.HasUnsavedChanges());
    bytes = original;
    bytes.replace(bytes.find("\"L\",\"1\""), 7, "\"L\",\"-1\"");
    const std::string negative = Written("negative.csv", bytes);
    ui.ExpectMessage(negative + " is not a pack template file: row 3, column \"Qty\" holds \"-1\".");
    OpenFile(ui, d, negative);
    bytes = original;
    bytes.replace(bytes.find("Extras"), 6, "Extras \xF0\x9F\x93\xB7 caf\xC3\xA9");
    const std::string emoji = Written("emoji.csv", bytes);
    ui.ExpectMessage(emoji + " is not a pack template file: row 4, column \"Description\" holds \"Extras ? caf\xE9\".");
    OpenFile(ui, d, emoji);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
    EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    EXPECT_EQ(ReadFile(WorkFile()), original);
}

TEST_F(TemplatesFromTools, TextBesideThePacksIsToldOnce)
{
    // A note beside the second and the fourth pack, as a spreadsheet writes
    // it: every row one field longer.
    std::string bytes = header.substr(0, header.size() - 2) + ",\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        bytes += rows[i] + (i == 1 || i == 3 ? ",ask the lab" : ",") + "\r\n";
    const std::string noted = Written("noted.csv", bytes);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectMessage(noted + " holds text after the last pack template column (\"MT9\"), first in row 3.\n"
                             "That text is not opened, and saving the set under the same name leaves it out.");
    OpenFile(ui, d, noted);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + noted);
    EXPECT_EQ(ProgramSettings::PackTemplate(), noted);
    EXPECT_FALSE(dlg.HasUnsavedChanges());
}

TEST_F(TemplatesFromTools, MoreThanThirtyThreePacksAreTold)
{
    std::string bytes = header;
    for (int i = 0; i < 40; ++i)
        bytes += rows[i % 4] + "\r\n";
    const std::string forty = Written("forty.csv", bytes);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectMessage(forty + " holds 40 packs, but a set holds at most 33: only the first 33 are opened.\n"
                             "Saving the set under the same name leaves the other 7 out.");
    OpenFile(ui, d, forty);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 33);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + forty);
}

// Files saved back by the tools open as the packs they hold.
TEST_F(TemplatesFromTools, OtherLineEndsAndUtf8OpenAsTheFile)
{
    std::string crOnly = original;
    for (std::size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at + 1))
        crOnly.erase(at + 1, 1);
    std::string utf8 = original;
    utf8.replace(utf8.find("Extras"), 6,
                 "Extras \xC2\xA3"
                 "2 caf\xC3\xA9");
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    for (const std::string& path :
         {Written("cr.csv", crOnly), Written("utf8.csv", utf8), Written("bom.csv", "\xEF\xBB\xBF" + utf8)}) {
        SCOPED_TRACE(path);
        OpenFile(ui, d, path);
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
        EXPECT_EQ(d.Title(), "Quillmark V2.453: " + path);
    }
    EXPECT_EQ(dlg.GetPacks().GetPack(2)->GetDescription(), "Extras \xA3"
                                                           "2 caf\xE9");
}

} // namespace
