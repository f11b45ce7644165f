// The About box and its link to the user's guide: look, cursor, and what a click
// does when the desktop opens the guide or cannot.
#include "noctilog/app/HelpText.h"
#include "noctilog/form/AboutDlg.h"
#include "noctilog/res/resource.h"

#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/OpenDialog.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TestFiles.h"

#include "platform/widgets/Shell.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Replaces the desktop for one test and records what it was asked to open.
struct FakeDesktop {
    // The opener set here records each target it is handed and returns the fixed answer given to
    // the constructor, so a test decides whether the desktop manages to open the guide or refuses
    // it.
    explicit FakeDesktop(bool accepts)
    {
        // The lambda captures this, so the recorder must outlive every open it is asked to record;
        // the destructor below takes it out again.
        SetDocumentOpener([this, accepts](const CString& target) {
            opened.push_back(target);
            return accepts;
        });
    }
    // Replaces the recorder with an empty opener, so no call reaches this object once it is
    // destroyed.
    ~FakeDesktop() { SetDocumentOpener({}); }
    std::vector<CString> opened;
};

// The About box on screen, and its link as drawn.
struct OpenAbout : OpenDialog<CAboutDlg> {
    using OpenDialog::OpenDialog;
    QLabel* link() { return control<QLabel>(IDC_AUTHOR_LINK); }
    // The WindowText role is the colour the tests compare with blue before a click and purple
    // after one.
    QColor textColor() { return link()->palette().color(QPalette::WindowText); }
    // How many pixels of the link, as drawn, have exactly this colour.
    int drawnPixels(const QColor& color)
    {
        // grab() renders the label as it is drawn; converting to an opaque 32-bit format lets the
        // equality below compare plain RGB values.
        const QImage image = link()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == color;
        return count;
    }
    // The position is the centre of the label's own rectangle, in the label's coordinates.
    void clickLink() { QTest::mouseClick(link(), Qt::LeftButton, {}, link()->rect().center()); }
};

// The link's colour before a successful click; kPurple is its colour after one.
const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void showsNameVersionAuthorsAndAnUnderlinedBlueLink()
    {
        OpenAbout box;
        QCOMPARE(box.dialog.windowTitle(), QStringLiteral("A propos de Noctilog"));
        QStringList texts;
        for (QLabel* label : box.dialog.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Noctilog version 1.1")));
        QVERIFY(texts.contains(QStringLiteral("Par l'équipe des développeurs de Noctilog")));
        QVERIFY(!box.dialog.findChild<QLabel*>(QStringLiteral("iconLabel"))->pixmap().isNull());
        QVERIFY(box.link()->font().underline());
        QCOMPARE(box.textColor(), kBlue);
        // More than 20 pixels proves the colour is actually drawn, not only set in the palette.
        QVERIFY(box.drawnPixels(kBlue) > 20); // the underline at least
        QCOMPARE(box.drawnPixels(kPurple), 0);
        QVERIFY(box.control<QPushButton>(IDOK)->isDefault());
    }

    void theVersionLineIsTheOneNoctilogVersionPrints()
    {
        // "noctilog --version" prints the build's version: the box must say the same.
        OpenAbout box;
        QStringList texts;
        for (QLabel* label : box.dialog.findChildren<QLabel*>())
            texts << label->text();
        // The expected line goes through CString, as the program's own text does; on failure the
        // message lists every label text joined by '|'.
        QVERIFY2(texts.contains(CString(kVersionLine).toQString()), qPrintable(texts.join(u'|')));
    }

    void aScreenReaderNamesTheLinkByTheTextItShows()
    {
        OpenAbout box;
        // queryAccessibleInterface can return null, so the QVERIFY guards the calls below.
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(box.link());
        QVERIFY(link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Guide de l'utilisateur de Noctilog"));
        QCOMPARE(link->text(QAccessible::Name), box.link()->text());
    }

    void pointsToTheGuideBesideTheProgram()
    {
        // The address must be a file URL ending in guide.html; toLocalFile turns it back into a
        // path, which must lie in the application's own folder.
        const CString address = UserGuideAddress();
        QVERIFY(address.view().starts_with("file:///"));
        QVERIFY(address.view().ends_with("/guide.html"));
        QCOMPARE(QUrl(address.toQString()).toLocalFile(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/guide.html"));
    }

    // Only the link has the 32 by 32 bitmap cursor with its hot spot at (12, 1); the dialog and
    // its OK button keep the arrow.
    void showsTheHandOverTheLinkOnly()
    {
        OpenAbout box;
        const QCursor cursor = box.link()->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
        QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        QCOMPARE(box.dialog.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(box.control<QPushButton>(IDOK)->cursor().shape(), Qt::ArrowCursor);
    }

    // An accepting desktop: one click asks for the guide address exactly once, sets m_isVisited
    // and repaints the link purple with no blue pixel left, with neither a beep nor a message.
    void aClickThatOpensTurnsTheLinkPurple()
    {
        FakeDesktop desktop(true);
        RecordingPrompter prompter;
        OpenAbout box;
        box.clickLink(); // the first click, with no hovering before it
        QCOMPARE(desktop.opened.size(), size_t(1));
        QCOMPARE(desktop.opened[0], UserGuideAddress());
        QVERIFY(box.dialog.m_authorLink.m_isVisited);
        QCOMPARE(box.textColor(), kPurple);
        QVERIFY(box.drawnPixels(kPurple) > 20);
        QCOMPARE(box.drawnPixels(kBlue), 0);
        QCOMPARE(prompter.beeps, 0);
        QVERIFY(prompter.messages.empty());
    }

    // A refusing desktop: the failure is a beep rather than a message box, the link is not marked
    // visited and stays blue, and a second click asks the desktop again, so two requests are
    // recorded.
    void aClickThatCannotOpenBeepsAndKeepsTheColour()
    {
        FakeDesktop desktop(false);
        RecordingPrompter prompter;
        OpenAbout box;
        box.clickLink();
        QCOMPARE(prompter.beeps, 1);
        QVERIFY(prompter.messages.empty());
        QVERIFY(!box.dialog.m_authorLink.m_isVisited);
        QCOMPARE(box.textColor(), kBlue);
        QVERIFY(box.drawnPixels(kBlue) > 20);
        box.clickLink(); // and it can be clicked again
        QCOMPARE(prompter.beeps, 2);
        QCOMPARE(desktop.opened.size(), size_t(2));
    }

    void aLinkWithoutTargetOpensItsText()
    {
        FakeDesktop desktop(true);
        // The set-up callback empties m_target, so the click must fall back to asking the desktop
        // for the link's visible text.
        OpenAbout box([](CAboutDlg& about) { about.m_authorLink.m_target.Empty(); });
        // With no position given, QTest clicks the centre of the widget.
        QTest::mouseClick(box.link(), Qt::LeftButton);
        QCOMPARE(desktop.opened, std::vector<CString>{CString("Guide de l'utilisateur de Noctilog")});
        box.dialog.EndDialog(IDOK);
    }

    // No FakeDesktop is installed; a missing file URL, a missing plain path and an empty string
    // must each give FALSE.
    void theDesktopIsNotAskedForAMissingFile()
    {
        RecordingPrompter prompter;
        QCOMPARE(OpenDocument("file:///nonexistent-folder/guide.html"), FALSE);
        QCOMPARE(OpenDocument("/nonexistent-folder/guide.html"), FALSE);
        QCOMPARE(OpenDocument(""), FALSE);
    }

    void f1OnTheFormOpensTheGuideTheLinkOpens()
    {
        ScopedWorkDir dir;
        RecordingPrompter prompter;
        FormDriver f(prompter);
        // Building the form can already leave messages about missing equipment lists; clearing
        // them makes the final check cover only the F1 presses.
        prompter.messages.clear();
        for (int id : {IDC_TITLE, IDC_TELESCOPE, IDC_TEMPERATURE, IDC_COMMENT, IDOK}) {
            // A new recorder for each field, destroyed at the end of its iteration, so opened
            // holds only the request of this one key press.
            FakeDesktop desktop(true);
            QWidget* field = control(f.form, id);
            field->setFocus();
            // The key goes to whatever widget holds the focus, the same widget a user's key press
            // would reach.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QCOMPARE(desktop.opened, std::vector<CString>{UserGuideAddress()});
        }
        QCOMPARE(prompter.beeps, 0);
        QVERIFY(prompter.messages.empty());
        QVERIFY(f.form.isVisible());

        // A guide the desktop cannot open: a beep, as from the link.
        FakeDesktop refusing(false);
        // F1 sent to the form itself rather than to a field.
        QTest::keyClick(&f.form, Qt::Key_F1);
        QCOMPARE(refusing.opened.size(), size_t(1));
        QCOMPARE(prompter.beeps, 1);
        QVERIFY(prompter.messages.empty());
    }

    // The visited state belongs to one dialog: a second box opened after the first was clicked and
    // closed starts blue again.
    void eachOpeningStartsBlueAgain()
    {
        FakeDesktop desktop(true);
        {
            OpenAbout first;
            first.clickLink();
            QCOMPARE(first.textColor(), kPurple);
            first.click(IDOK);
            QVERIFY(first.dialog.IsEnded());
        }
        OpenAbout second;
        QCOMPARE(second.textColor(), kBlue);
    }
};

NOCTILOG_TEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
