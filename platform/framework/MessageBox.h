#pragma once
// Message boxes, answered by the backend.

#include "platform/framework/WinTypes.h"

// The framework's message box with the application's name as caption. When
// type names no icon, OK and OK/Cancel boxes get the exclamation icon and
// Yes/No and Yes/No/Cancel boxes the question icon. Returns IDOK, IDYES, IDNO
// or IDCANCEL.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

// A box exactly as given (no icon added).
int ShowMessageBox(LPCTSTR text, LPCTSTR caption, UINT type);

// The application's name (WinApp.h), the caption of message boxes.
LPCTSTR AfxGetAppName();
