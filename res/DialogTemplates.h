#pragma once
// The program's dialog templates and its string resources.

#include "platform/framework/DialogTemplate.h"

const DialogTemplate& QuillmarkDlgTemplate();         // IDD_QUILLMARK_DIALOG, the main window
const DialogTemplate& AboutDlgTemplate();             // IDD_ABOUTBOX
const DialogTemplate& ChargesDisclaimerDlgTemplate(); // IDD_CHARGES_DISCLAIMER
const DialogTemplate& MountTypesDlgTemplate();        // IDD_MOUNT_TYPES
const DialogTemplate& SoftwareChangesDlgTemplate();   // IDD_SOFTWARE_CHANGES

// Makes the program's string resources known to the framework (once; later
// calls do nothing).
void RegisterStringResources();
