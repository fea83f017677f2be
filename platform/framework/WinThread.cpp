/*
 * Runs one step of the message loop and finds the calling thread's thread object and main window,
 * preferring the application object.
 */
#include "platform/framework/WinThread.h"

#include "platform/framework/MessageQueue.h"
#include "platform/framework/WinApp.h"

BOOL CWinThread::PumpMessage()
{
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return TRUE;
}

CWinThread* AfxGetThread()
{
    if (CWinApp* app = AfxGetApp())
        return app;
    // Without an application, each thread gets its own object on first call; its main window stays
    // null until set.
    thread_local CWinThread thread;
    return &thread;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->m_pMainWnd : nullptr;
}
