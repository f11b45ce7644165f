#include "noctilog/form/Resources.h"

#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/Controls.h"

// The pictures live in a static library: they must be registered by hand.
static void initResourcesOnce() { Q_INIT_RESOURCE(resources); }

void InitNoctilogResources()
{
    static const bool done = (initResourcesOnce(), true);
    (void)done;
    SetPictureFolder(QStringLiteral(":/res/"));
    if (AfxGetAppName().IsEmpty())
        AfxSetAppName(kProgramName);
}

QIcon LoadProgramIcon()
{
    InitNoctilogResources();
    return QIcon(QStringLiteral(":/res/noctilog.ico"));
}

CString LoadStringResource(unsigned id)
{
    switch (id) {
    case IDS_ABOUTBOX: return CString(kAboutMenuItem);
    default: return CString();
    }
}
