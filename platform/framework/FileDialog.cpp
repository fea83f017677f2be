/*
 * Passes a file dialog request to the backend and splits the chosen path into its parts. The
 * constructor fills request_ once, turning the filter string into label and pattern pairs. DoModal
 * hands that request to the backend, adds the default extension, may confirm an overwrite, and
 * stores the result in path_. The getters then cut path_ at two points, where the last name begins
 * and where its extension dot is, so they give the chosen file's parts only after DoModal has
 * returned IDOK.
 */
#include "platform/framework/FileDialog.h"

#include "platform/framework/MessageBox.h"
#include "platform/system/CodePage.h"

#include <sys/stat.h>

namespace {

// Index just past the last '/', or 0 when there is none: "a/b.txt" gives 2, "b.txt" gives 0.
std::size_t NameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot in the name, or npos.
std::size_t ExtensionDot(const std::string& path)
{
    // A dot before the name's start belongs to a folder, so "dir.d/file" gives npos rather than 3;
    // a name such as ".cfg" gives 0, a dot at its very start.
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.find_last_of('.');
    return (dot == std::string::npos || dot < start) ? std::string::npos : dot;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

std::vector<std::pair<std::string, std::string>> ParseFileFilter(const char* filter)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!filter)
        return out;
    std::vector<std::string> parts;
    std::string part;
    // Splits on every '|'; a final piece with no closing bar is kept only when it is not empty.
    for (const char* p = filter; *p; ++p) {
        if (*p == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    // Pieces pair up as label then pattern; an empty pair ends the list and an odd last piece is
    // dropped. "Text|*.txt||" splits into Text, *.txt and "", which gives one pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        out.emplace_back(parts[i], parts[i + 1]);
    }
    return out;
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
{
    request_.open = openFileDialog != FALSE;
    request_.defaultExtension = defaultExtension ? defaultExtension : "";
    request_.fileName = fileName ? fileName : "";
    request_.flags = flags;
    request_.filters = ParseFileFilter(filter);
    request_.parent = parent;
}

INT_PTR CFileDialog::DoModal()
{
    for (;;) {
        std::string chosen;
        // A backend failure or an empty path cancels; the loop repeats only when the user declines
        // to replace a file.
        if (!GetBackend().ShowFileDialog(request_, chosen) || chosen.empty())
            return IDCANCEL;
        // Added only when the name has no dot and is not empty, so a path ending in '/' stays as
        // it is: "out/report" with "csv" becomes "out/report.csv".
        if (!request_.defaultExtension.empty() && ExtensionDot(chosen) == std::string::npos &&
            NameStart(chosen) < chosen.size())
            chosen += "." + request_.defaultExtension;
        // The question is asked about the very file that the path names.
        if (!request_.open && (request_.flags & OFN_OVERWRITEPROMPT) && Exists(chosen)) {
            const std::string question =
                PathForDisplay(chosen.substr(NameStart(chosen))) + " already exists.\nDo you want to replace it?";
            // No is the default button: Enter alone never replaces a file.
            if (ShowMessageBox(question.c_str(), "Confirm Save As", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) !=
                IDYES)
                continue;
        }
        path_ = chosen;
        return IDOK;
    }
}

CString CFileDialog::GetFileName() const
{
    return CString(path_.str().substr(NameStart(path_.str())));
}

CString CFileDialog::GetFileTitle() const
{
    const std::string& p = path_.str();
    const std::size_t start = NameStart(p);
    const std::size_t dot = ExtensionDot(p);
    // dot - start is the title's length: "a/b.txt" gives start 2 and dot 3, so the title is "b".
    return CString(p.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
}

CString CFileDialog::GetFileExt() const
{
    const std::string& p = path_.str();
    const std::size_t dot = ExtensionDot(p);
    return dot == std::string::npos ? CString() : CString(p.substr(dot + 1));
}

CString CFileDialog::GetFolderPath() const
{
    const std::string& p = path_.str();
    const std::size_t start = NameStart(p);
    // start - 1 drops the separating slash; a bare name gives an empty folder, and so does "/x".
    return CString(start == 0 ? std::string() : p.substr(0, start - 1));
}
