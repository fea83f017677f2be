#pragma once
// The application object: sets up the settings store, shows the recent
// changes once after an upgrade, records the running version and runs the
// main window until the user exits.

#include "platform/framework/Afx.h"

class CQuillmarkApp : public CWinApp
{
public:
    CQuillmarkApp();
    ~CQuillmarkApp() override;

    // Always FALSE: the program ends when the main window closes.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
