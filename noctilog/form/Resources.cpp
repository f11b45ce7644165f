#include "Resources.h"

#include "res/resource.h"

#include <QFile>

static void initResourcesOnce()
{
#if defined(NOCTILOG_HAS_RESOURCES)
    Q_INIT_RESOURCE(resources);
#endif
}

void InitNoctilogResources()
{
    static const bool done = (initResourcesOnce(), true);
    (void)done;
}

QIcon LoadProgramIcon()
{
    InitNoctilogResources();
    return QFile::exists(QStringLiteral(":/res/noctilog.ico")) ? QIcon(QStringLiteral(":/res/noctilog.ico")) : QIcon();
}

CString LoadStringResource(unsigned id)
{
    switch (id) {
    case IDS_ABOUTBOX: return CString("&A propos de Noctilog...");
    default: return CString();
    }
}
