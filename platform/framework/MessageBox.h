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

// The answer of the button that Enter presses in a box of that type: the
// button MB_DEFBUTTON2 or MB_DEFBUTTON3 names, else (also when the box has
// no such button) the first.
int DefaultAnswer(UINT type);

// The application's name (WinApp.h), the caption of message boxes.
LPCTSTR AfxGetAppName();
