// The application object: it runs the observation form, and the program ends
// when the form closes.
#pragma once

#include "platform/widgets/Dialog.h"

class CNoctilogApp : public CWinApp {
public:
    CNoctilogApp();
    BOOL InitInstance() override;
};
