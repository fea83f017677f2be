#include "platform/framework/MessageBox.h"

#include "platform/framework/Backend.h"

int ShowMessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return GetBackend().ShowMessageBox(text ? text : "", caption ? caption : "", type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        type |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    return ShowMessageBox(text, AfxGetAppName(), type);
}
