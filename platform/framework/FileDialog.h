#pragma once
// Open and save file dialogs, answered by the backend.
//
//   CFileDialog dlg(FALSE, "csv", initialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
//                   "Pack template file (*.csv)|*.csv||");
//   if (dlg.DoModal() == IDOK) Save(dlg.GetPathName());
//
// A chosen name without an extension gets the default extension. With
// OFN_OVERWRITEPROMPT a save dialog asks before an existing file is replaced
// (No, the default button, shows the dialog again). Paths are as the file
// system spells them, never converted: the chosen path names exactly the
// file that was asked about. Only the question shows the name as program
// text.

#include "platform/framework/Backend.h"
#include "platform/framework/CString.h"

class CFileDialog
{
public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    virtual INT_PTR DoModal(); // IDOK or IDCANCEL

    CString GetPathName() const { return path_; } // the full path
    CString GetFileName() const;                  // name with extension
    CString GetFileTitle() const;                 // name without folder and extension
    CString GetFileExt() const;                   // extension without the dot
    CString GetFolderPath() const;

    const FileDialogRequest& Request() const { return request_; }

private:
    FileDialogRequest request_;
    CString path_;
};

// Splits a filter "Text (*.txt)|*.txt|All (*.*)|*.*||" into its pairs.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const char* filter);
