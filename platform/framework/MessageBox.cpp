/*
 * Shows message boxes through the backend and works out which answer a box's default button gives.
 */
#include "platform/framework/MessageBox.h"

#include "platform/framework/Backend.h"

#include <vector>

int DefaultAnswer(UINT type)
{
    std::vector<int> answers;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: answers = {IDOK, IDCANCEL}; break;
    case 0x2: answers = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: answers = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: answers = {IDYES, IDNO}; break;
    case 0x5: answers = {IDRETRY, IDCANCEL}; break;
    default: answers = {IDOK}; break;
    }
    // The default-button bits shifted down give a zero-based button index. An index past the box's
    // buttons, such as a third button on a Yes/No box, falls back to the first.
    const std::size_t named = (type & MB_DEFMASK) >> 8;
    return answers[named < answers.size() ? named : 0];
}

int ShowMessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    // A null text or caption is passed as an empty string.
    return GetBackend().ShowMessageBox(text ? text : "", caption ? caption : "", type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    // Only when the caller named no icon; the button bits then pick question or exclamation.
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        type |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    return ShowMessageBox(text, AfxGetAppName(), type);
}
