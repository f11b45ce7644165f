// The application object: it runs the observation form, and the program ends
// when the form closes.
#pragma once

#include "platform/core/String.h"
#include "platform/widgets/Dialog.h"

class CNoctilogApp : public CWinApp {
public:
    CNoctilogApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Set when the working folder of a start from the desktop menu cannot be
    // used: the program shows why in a window, since no terminal shows its
    // standard error, and ends without opening the form.
    CString m_startFailure;
};
