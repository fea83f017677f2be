// The program's string resources.
#include "res/DialogTemplates.h"
#include "res/Resource.h"

#include "platform/framework/WinApp.h"

void RegisterStringResources()
{
    // The static's initialiser runs on the first call only, and the cast silences the
    // unused-variable warning.
    static const bool registered = [] {
        AfxRegisterString(IDS_ABOUTBOX, "&About Quillmark...");
        return true;
    }();
    (void)registered;
}
