/*
 * Builds the About box from its form template and points its link at the user's guide. The guide
 * is found by a replaceable rule from the program's folder and turned into a file address. The
 * icon label gets the program icon at 32 × 32 before the base setup runs.
 */
#include "noctilog/form/AboutDlg.h"

#include "noctilog/form/Resources.h"
#include "noctilog/res/resource.h"
#include "ui_AboutDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QUrl>

namespace {

void buildAboutBox(QDialog* dialog) { Ui::AboutDlg().setupUi(dialog); }

QString guideBesideProgram(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("guide.html"));
}

UserGuideFinder g_findUserGuide = guideBesideProgram;

} // namespace

void SetUserGuideFinder(UserGuideFinder find) { g_findUserGuide = find; }

CString UserGuideAddress()
{
    const QString guide = g_findUserGuide(QCoreApplication::applicationDirPath());
    // Percent-encoded, so any folder name fits in the link's text.
    return CString(QUrl::fromLocalFile(guide).toEncoded().toStdString());
}

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD, buildAboutBox, parent)
{
    // The address is taken once, when the box is constructed, so a finder set later applies only
    // to boxes made afterwards.
    m_authorLink.m_target = UserGuideAddress();
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTHOR_LINK, m_authorLink);
}

BOOL CAboutDlg::OnInitDialog()
{
    if (auto* icon = findChild<QLabel*>(QStringLiteral("iconLabel")))
        icon->setPixmap(LoadProgramIcon().pixmap(32, 32));
    return CDialog::OnInitDialog();
}
