#pragma once
// Everything a dialog or the application object is written with: windows and
// controls, dialogs from templates, message maps, data exchange, message
// boxes, file dialogs, the application object, device contexts and drawing
// objects, resources. platform/README.md tells
// how the pieces and the backends fit together.

#include "platform/framework/CString.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/DeviceContext.h"
#include "platform/framework/DialogTemplate.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ImageList.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/Object.h"
#include "platform/framework/Resources.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/WinTypes.h"
#include "platform/framework/Window.h"
