/*
 * Maps the message-loop calls onto the backend's event queue; each message carries one backend
 * event as a function.
 */
#include "platform/framework/MessageQueue.h"

#include "platform/framework/Backend.h"

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove)
{
    Backend& backend = GetBackend();
    // Checked first, so a peek with nothing waiting returns at once. Without PM_REMOVE, msg is
    // left untouched.
    if (!backend.EventWaiting())
        return FALSE;
    if (remove & PM_REMOVE) {
        std::function<void()> event = backend.TakeEvent(false);
        if (!event)
            return FALSE;
        if (msg) {
            *msg = MSG();
            msg->event = std::move(event);
        }
    }
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT)
{
    std::function<void()> event = GetBackend().TakeEvent(true);
    // An empty event means the queue can deliver nothing more.
    if (!event)
        return FALSE;
    if (msg) {
        *msg = MSG();
        msg->event = std::move(event);
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    return msg && msg->event ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (msg && msg->event)
        msg->event();
    return 0;
}
