#include "noctilog/form/Resources.h"

#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/Controls.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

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
    // Every size the file holds; read as an icon file only, so that no other
    // image plugin is loaded to guess its format.
    QImageReader reader(QStringLiteral(":/res/noctilog.ico"), "ico");
    reader.setAutoDetectImageFormat(false);
    QIcon icon;
    const int count = reader.imageCount();
    for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

CString LoadStringResource(unsigned id)
{
    switch (id) {
    case IDS_ABOUTBOX: return CString(kAboutMenuItem);
    default: return CString();
    }
}
