// Every dialog template against the code that exchanges values with it: a fresh
// dialog shows its members and reads them back with no wiring warning (an id
// missing from the template, or given twice), and the members come back as they
// were.
#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"
#include "noctilog/form/AboutDlg.h"
#include "noctilog/form/FormMembers.h"
#include "noctilog/lists/EditListDlg.h"
#include "noctilog/log/LogFileDlg.h"
#include "noctilog/log/ObservationLog.h"
#include "noctilog/logbook/LogbookDlg.h"
#include "noctilog/res/resource.h"
#include "noctilog/webcams/AddWebCamDlg.h"
#include "noctilog/webcams/WebCamListDlg.h"

#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A dialog of one template with valid values in its members, and what those
// members hold, to compare before and after the exchanges.
struct WiredDialog {
    std::unique_ptr<CDialog> dialog;
    std::function<QStringList()> members;
    std::shared_ptr<void> owner = nullptr; // what the dialog needs, kept until it is gone
    ~WiredDialog() { dialog.reset(); }
};

QStringList texts(std::initializer_list<CString> values)
{
    QStringList list;
    for (const CString& value : values)
        list << value.toQString();
    return list;
}

WiredDialog makeDialog(int templateId)
{
    switch (templateId) {
    case IDD_NOCTILOG_DIALOG: {
        // The equipment fields take their lists' defaults when the form starts.
        writeBytes("telescope.txt", "Newton 200\r\r\n*C8\r\r\n");
        writeBytes("oculaire.txt", "*Pl\xF6ssl 25\r\r\n");
        writeBytes("webcam.txt", "*ToUCam\r\r\n");
        writeBytes("filtre.txt", "*IR\r\r\n");
        auto form = std::make_unique<CNoctilogDlg>();
        CNoctilogDlg& f = *form;
        // A different value in every other field, so that two exchanges on one
        // control show.
        f.m_title = "Saturne";
        f.m_date = COleDateTime(2024, 3, 9, 0, 0, 0);
        f.m_time = COleDateTime(1899, 12, 30, 21, 30, 15);
        f.m_aviFile = "saturne.avi";
        f.m_barlow = "2x";
        f.m_diagonal = TRUE;
        f.m_reducer = "0.63";
        f.m_shutterSpeed = "1/25";
        f.m_framesPerSecond = 15;
        f.m_brightness = 25;
        f.m_contrast = 30;
        f.m_gamma = 60;
        f.m_gain = -20;
        f.m_saturation = 40;
        f.m_blackAndWhite = TRUE;
        f.m_whiteBalance = "Extérieur";
        f.m_sharpness = 45;
        f.m_turbulence = "Faible (2)";
        f.m_clouds = "Cirrus";
        f.m_wind = "Calme";
        f.m_temperature = -3;
        f.m_seeing = "Bon (7)";
        f.m_humidity = 70;
        f.m_comment = "Bonne transparence\r\nun peu de vent";
        f.m_saveFile = "obs.txt";
        // The log entry holds every exchanged member but the file it goes to; one
        // line a field, so that a difference names its field.
        return {std::move(form), [&f] {
                    return FormatObservationEntry(ObservationValuesOf(f)).toQString().split(QLatin1Char('\n'))
                           << f.m_saveFile.toQString();
                }};
    }
    case IDD_ABOUTBOX: {
        auto about = std::make_unique<CAboutDlg>();
        CAboutDlg& a = *about;
        return {std::move(about), [&a] { return QStringList{QString::number(ControlId(a.m_authorLink.widget()))}; }};
    }
    case IDD_EDIT_LIST: {
        writeBytes("telescope.txt", "C8\r\n*ETX 90\r\n"); // line ends as the text area gives them
        auto editor = std::make_unique<CEditListDlg>("telescope.txt");
        CEditListDlg& e = *editor;
        return {std::move(editor), [&e] { return texts({e.m_listText, e.m_listFile}); }};
    }
    case IDD_LOG_FILE: {
        writeBytes("obs.txt", "**** Saturne ****\r\nTemp\xE9rature : -3\r\n");
        auto viewer = std::make_unique<CLogFileDlg>();
        CLogFileDlg& v = *viewer;
        v.m_logPath = "obs.txt";
        return {std::move(viewer), [&v] { return texts({v.m_logPath, v.m_logText}); }};
    }
    case IDD_SCAN_USB: {
        auto scan = std::make_unique<ScanUSBDlg>();
        ScanUSBDlg& s = *scan;
        s.m_report = "USB Device found:\r\n 001/002     0x0471,0x0311\r\n";
        return {std::move(scan), [&s] { return texts({s.m_report}); }};
    }
    case IDD_WEBCAM_LIST: {
        writeBytes("ListeWebCam.txt", "*Salon#0x0471#0x0311\r\n Atelier#0471#0308\r\n");
        auto list = std::make_unique<CWebCamListDlg>();
        CWebCamListDlg& l = *list;
        return {std::move(list), [&l] {
                    return QStringList{QString::number(ControlId(l.m_webcamList.widget())),
                                       QString::number(l.m_webcamList.GetItemCount()),
                                       QString::number(l.m_defaultItem)};
                }};
    }
    case IDD_ADD_WEBCAM: {
        auto add = std::make_unique<CAddWebCamDlg>();
        CAddWebCamDlg& a = *add;
        a.m_label = "Atelier";
        a.m_vendorId = "0x0471";
        a.m_productId = "0x0308";
        return {std::move(add), [&a] { return texts({a.m_label, a.m_vendorId, a.m_productId}); }};
    }
    case IDD_LOGBOOK: {
        auto form = std::make_shared<CNoctilogDlg>();
        auto logbook = std::make_unique<CLogbookDlg>(*form, QDir::currentPath());
        CLogbookDlg& l = *logbook;
        return {std::move(logbook),
                [&l] {
                    return QStringList{QString::number(ControlId(l.GetDlgItem(IDC_LOGBOOK_ENTRIES))), l.Folder()};
                },
                form};
    }
    case IDD_LOGBOOK_STATISTICS: {
        auto statistics = std::make_shared<LogbookStatistics>();
        statistics->titles.push_back({QStringLiteral("Saturne"), 2, QDateTime(QDate(2024, 3, 9), QTime(21, 30)),
                                      QDateTime(QDate(2024, 3, 10), QTime(22, 0))});
        statistics->months.push_back({2024, 3, 2});
        auto window = std::make_unique<CLogbookStatisticsDlg>(*statistics);
        CLogbookStatisticsDlg& w = *window;
        return {std::move(window),
                [&w] {
                    auto* titles = qobject_cast<QTableWidget*>(w.GetDlgItem(IDC_STATISTICS_TITLES));
                    auto* months = qobject_cast<QTableWidget*>(w.GetDlgItem(IDC_STATISTICS_MONTHS));
                    return QStringList{titles ? titles->item(0, 0)->text() : QString(),
                                       months ? months->item(0, 0)->text() : QString()};
                },
                statistics};
    }
    }
    return {};
}

} // namespace

class TestDialogWiring : public QObject {
    Q_OBJECT

private slots:
    void everyExchangeFindsItsControl_data()
    {
        QTest::addColumn<int>("templateId");
        QTest::newRow("102 observation form") << IDD_NOCTILOG_DIALOG;
        QTest::newRow("100 About box") << IDD_ABOUTBOX;
        QTest::newRow("130 list editor") << IDD_EDIT_LIST;
        QTest::newRow("134 log viewer") << IDD_LOG_FILE;
        QTest::newRow("135 Scan USB") << IDD_SCAN_USB;
        QTest::newRow("136 webcam list") << IDD_WEBCAM_LIST;
        QTest::newRow("137 add webcam") << IDD_ADD_WEBCAM;
        QTest::newRow("138 logbook") << IDD_LOGBOOK;
        QTest::newRow("139 logbook statistics") << IDD_LOGBOOK_STATISTICS;
    }

    void everyExchangeFindsItsControl()
    {
        QFETCH(int, templateId);
        // A wiring fault is a warning: any warning at all fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        ScopedWorkDir dir;
        RecordingPrompter prompter;

        WiredDialog wired = makeDialog(templateId);
        QVERIFY(wired.dialog);
        QCOMPARE(wired.dialog->GetTemplateId(), UINT(templateId));
        QVERIFY(wired.dialog->Create()); // builds the template and shows the members
        QVERIFY(prompter.messages.empty());
        const QStringList before = wired.members();

        QVERIFY(wired.dialog->UpdateData(FALSE));
        QVERIFY(wired.dialog->UpdateData(TRUE));
        QCOMPARE(wired.members(), before);
        wired.dialog->EndDialog(IDCANCEL);
    }
};

NOCTILOG_TEST_MAIN(TestDialogWiring)
#include "tst_dialog_wiring.moc"
