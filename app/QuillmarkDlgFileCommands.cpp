// The main window's file commands: New, Open, a dropped file, Save, Save As
// with the checks before writing, and Exit.
#include "app/QuillmarkDlg.h"

#include "app/ProgramSettings.h"
#include "common/SystemErrorMessages.h"
#include "common/TextUtils.h"
#include "model/PackTemplateFile.h"
#include "platform/system/CodePage.h"
#include "platform/system/FileSystem.h"
#include "platform/system/LastError.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/SafeFile.h"
#include "platform/system/TextStream.h"

#include <cerrno>
#include <locale>
#include <new>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

// The products a client supplies; each may be in one pack of a set at most.
constexpr std::int32_t ClientProducts[] = {79, 97, 98, 99, 100, 101, 102, 103, 104, 105};

const char* const ClientProductMessage = "There is more than one pack in the normal packs with different\n"
                                         "prices and containing the same Client Product. This is not permitted";

std::string StandAloneMessage(const std::string& description)
{
    return "Pack \"" + description +
           "\" pack has not got any stand alone products\n"
           "in it. Some very low price products such as passport photos\n"
           "are only designed to be used as add-ons to packs containing\n"
           "other \"normal\" stand alone products. Please consult the\n"
           "price list which identifies these products.\n\n"
           "Note: such packs are permitted but only as \"Add On\" packs\n"
           "and if an order is allowed through with such a pack on its\n"
           "own there will be a \xA3"
           "1 surcharge.";
}

// Whether the set may be saved as path; when not, the user is told why. The
// lab's catalogue is never saved over, by whatever name (the next start
// would refuse it), and what is there must be a regular file or nothing yet.
bool MaySaveAs(const std::string& path)
{
    const std::string folder = GetProgramFolder();
    if (!folder.empty() && IsSameFile(path, folder + "ProductCatalog.csv")) {
        AfxMessageBox((PathForDisplay(path) +
                       " is the product catalog file and cannot be used as a pack template file.\n"
                       "Please choose another name.")
                          .c_str(),
                      MB_OK);
        return false;
    }
    if (PathTargetExists(path) && !IsRegularFile(path)) {
        AfxMessageBox((PathForDisplay(path) + " is not a regular file and cannot be used as a pack template file.\n"
                                              "Please choose another name.")
                          .c_str(),
                      MB_OK);
        return false;
    }
    return true;
}

// Writes the set to path so that the old file is never lost (see
// ReplaceFileContent); the replaced file keeps its permissions. False, with
// the last error set, the file as it was and how far it came, when any step
// fails.
bool WriteSetReplacing(const PacksCollection& set, const std::string& path, ReplaceStage& failedAt)
{
    // The bytes of a text-mode file, as users exchange them with the lab.
    std::stringbuf bytes;
    TextModeWriteBuf text(&bytes);
    std::ostream out(&text);
    out.imbue(std::locale::classic());
    set.WriteCsv(out);
    out.flush();
    return ReplaceFileContent(path, bytes.str(), FilePermissions::Kept(), &failedAt);
}

// What a set just opened leaves out of its file, told once: text in
// columns after the last, and the packs after the most a set holds.
void TellWhatTheSetLeavesOut(const std::string& path, const PackTemplateRead& read)
{
    if (read.firstRowWithExtraText != 0) {
        const std::string& header = PackTemplateHeader();
        AfxMessageBox((PathForDisplay(path) + " holds text after the last pack template column (\"" +
                       header.substr(header.rfind(',') + 1) + "\"), first in row " +
                       std::to_string(read.firstRowWithExtraText) +
                       ".\nThat text is not opened, and saving the set under the same name leaves it out.")
                          .c_str(),
                      MB_OK);
    }
    if (read.packsInFile > PacksCollection::MaxPacks) {
        const std::string most = std::to_string(PacksCollection::MaxPacks);
        AfxMessageBox((PathForDisplay(path) + " holds " + std::to_string(read.packsInFile) +
                       " packs, but a set holds at most " + most + ": only the first " + most +
                       " are opened.\nSaving the set under the same name leaves the other " +
                       std::to_string(read.packsInFile - PacksCollection::MaxPacks) + " out.")
                          .c_str(),
                      MB_OK);
    }
}

} // namespace

bool CQuillmarkDlg::SaveChangesIfWanted()
{
    if (!m_unsavedChanges)
        return true;
    switch (AfxMessageBox("There are unsaved changes. Save now?", MB_YESNOCANCEL)) {
    case IDYES: OnSave(); return !m_unsavedChanges;
    case IDNO: return true;
    default: return false;
    }
}

void CQuillmarkDlg::OnNew()
{
    if (!SaveChangesIfWanted())
        return;
    m_packs.RemoveAllPacks();
    m_packs.SetMountType(1);
    m_unsavedChanges = false;
    m_templatePath.clear();
    RefreshSet();
    UpdateData(FALSE);
}

void CQuillmarkDlg::OnOpen()
{
    const std::string initialName = ProgramSettings::PackTemplate();
    CFileDialog dialog(TRUE, "csv", initialName.c_str(), OFN_HIDEREADONLY, "Pack template file (*.csv)|*.csv||");
    if (dialog.DoModal() == IDOK)
        OpenPackTemplate(dialog.GetPathName().str());
}

void CQuillmarkDlg::OpenPackTemplate(const std::string& path)
{
    if (!SaveChangesIfWanted())
        return;

    // The file is read first: one refused for what it holds leaves the set,
    // its path and the setting as they were. The set changes only when the
    // file is read whole.
    TextInputFile in;
    const bool opened = in.open(path);
    if (!opened)
        CaptureLastError();
    const std::uint32_t openError = GetLastError();
    PackTemplateRead read;
    bool outOfMemory = false;
    if (opened) {
        try {
            read = ReadPackTemplate(in, m_packs);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    if (opened && !outOfMemory && read.outcome == PackTemplateRead::Outcome::Refused) {
        AfxMessageBox((PathForDisplay(path) + " is not a pack template file: row " + std::to_string(read.row) +
                       ", column \"" + read.column + "\" holds \"" + read.text + "\".")
                          .c_str(),
                      MB_OK);
        return;
    }
    const bool accepted = opened && !outOfMemory && read.outcome == PackTemplateRead::Outcome::Read;
    if (!accepted) {
        // Its mount type and service type stay until a file sets them.
        m_packs.RemoveAllPacks();
    }
    m_unsavedChanges = false;

    // The set takes the file's path only once the file proved to be a pack
    // template, so that a refused file is never overwritten by a later Save.
    m_templatePath.clear();
    ProgramSettings::SetPackTemplate(path);

    if (!opened) {
        SetLastError(openError);
        if (openError == EFBIG)
            AfxMessageBox(("The packs template file " + PathForDisplay(path) + " is too large to read (" +
                           std::to_string(in.FileSize()) + " bytes, more than " +
                           std::to_string(TextInputFile::MaxSize >> 20) + " MB)")
                              .c_str(),
                          MB_OK);
        else
            ShowLastError("Could not open packs template file: " + PathForDisplay(path), "");
    } else if (outOfMemory) {
        // A part of the file is not the file: the set stays empty and has no
        // path, so that no Save can cut the file short.
        AfxMessageBox(("There is not enough memory to read the packs template file " + PathForDisplay(path)).c_str(),
                      MB_OK);
    } else if (!accepted) {
        AfxMessageBox((PathForDisplay(path) + " is not a pack template file").c_str(), MB_OK);
    } else {
        m_templatePath = path;
    }
    RefreshSet();
    UpdateData(FALSE);
    if (accepted)
        TellWhatTheSetLeavesOut(path, read);
}

void CQuillmarkDlg::OnDropFiles(HDROP drop)
{
    CWaitCursor wait;
    std::vector<std::string> files;
    const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string path(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFile(drop, i, &path[0], static_cast<UINT>(path.size())));
        if (IsFolder(path))
            AfxMessageBox("Folders(Directories) cannot be dropped into Quillmark", MB_OK);
        else if (PathTargetExists(path))
            files.push_back(path);
    }
    DragFinish(drop);
    if (files.size() > 1)
        AfxMessageBox("Only a single file can be dropped into Quillmark", MB_OK);
    else if (files.size() == 1)
        OpenPackTemplate(files.front());
}

void CQuillmarkDlg::OnSave()
{
    if (m_templatePath.empty()) {
        OnSaveAs();
        return;
    }
    if (CheckClientProducts())
        WritePackTemplate();
}

void CQuillmarkDlg::OnSaveAs()
{
    if (!CheckClientProducts())
        return;
    const std::string initialName = ProgramSettings::PackTemplate();
    CFileDialog dialog(FALSE, "csv", initialName.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Pack Template file (*.csv)|*.csv||");
    if (dialog.DoModal() != IDOK)
        return;
    if (CompareNoCase(dialog.GetFileTitle().str(), "general") == 0) {
        AfxMessageBox("Sorry but 'General' is a reserved word please choose another name.", MB_OK);
        return;
    }
    const std::string chosen = dialog.GetPathName().str();
    if (chosen.empty() || !MaySaveAs(chosen))
        return;
    // The set takes the new path only once it was written there: a Save As
    // that fails leaves the path, the title and the setting as they were.
    const std::string previous = m_templatePath;
    m_templatePath = chosen;
    if (CheckClientProducts() && WritePackTemplate())
        ProgramSettings::SetPackTemplate(m_templatePath);
    else
        m_templatePath = previous;
}

bool CQuillmarkDlg::CheckClientProducts()
{
    // A field that cannot be taken stops the save at its one message, the
    // focus on it; going on would only refuse it again before the write.
    if (!UpdateData(TRUE))
        return false;
    for (const std::int32_t product : ClientProducts) {
        int packs = 0;
        for (const auto& pack : m_packs.GetPacks())
            if (pack->ContainsProduct(product))
                ++packs;
        if (packs >= 2) {
            AfxMessageBox(ClientProductMessage, MB_OK);
            return false;
        }
    }
    return true;
}

bool CQuillmarkDlg::WritePackTemplate()
{
    UpdateData(TRUE);
    if (m_templatePath.empty())
        return false;
    if (!CheckStandAloneProducts())
        return false;
    if (!MaySaveAs(m_templatePath))
        return false;
    ReplaceStage failedAt = ReplaceStage::Opening;
    if (!WriteSetReplacing(m_packs, m_templatePath, failedAt)) {
        // A file that could not be opened for writing, as opening it for
        // reading, is "Could not open"; a write that failed once the file
        // was open is a save that failed.
        ShowLastError((failedAt == ReplaceStage::Opening ? "Could not open packs template file: "
                                                         : "Could not save packs template file: ") +
                          PathForDisplay(m_templatePath),
                      "");
        return false;
    }
    m_unsavedChanges = false;
    UpdateControls();
    return true;
}

bool CQuillmarkDlg::CheckStandAloneProducts()
{
    bool passed = true;
    for (const auto& pack : m_packs.GetPacks()) {
        if (!pack->HasStandAloneProduct() && !pack->GetAddOn()) {
            AfxMessageBox(StandAloneMessage(pack->GetDescription()).c_str(), MB_OK);
            passed = false;
        }
    }
    return passed;
}

void CQuillmarkDlg::OnOK()
{
    if (!SaveChangesIfWanted())
        return;
    CDialog::OnOK();
}
