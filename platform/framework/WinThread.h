#pragma once
// The framework's user-interface thread: its main window and its message
// pump. The application object is the program's one thread object.

#include "platform/framework/Window.h"

class CWinThread : public CCmdTarget
{
public:
    CWinThread() = default;

    // Takes the next message (waiting for one) and dispatches it; FALSE when
    // no message can come any more.
    virtual BOOL PumpMessage();

    CWnd* m_pMainWnd = nullptr;
};

// The calling thread's thread object: the application object when there is
// one, else one of the thread's own.
CWinThread* AfxGetThread();
// The calling thread's main window, or null.
CWnd* AfxGetMainWnd();
