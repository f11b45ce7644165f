/*
 * Implements the prompter with Qt dialogs: message boxes whose French buttons map back to ID
 * results, a file chooser built from a CFileDialog-style request, and a form of labelled text
 * fields. Each method builds its dialog on the stack and runs it modally. The message box and the
 * form attach to the active modal widget, or else the active window, when no owner is given. A
 * single instance lives for the whole program and QtWindowsPrompter hands it out by reference.
 */
#include "platform/widgets/QtPrompter.h"

#include "platform/widgets/FileDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Message boxes and file choosers in Qt's own windows, with French buttons.
class QtPrompter final : public Prompter {
public:
    int showMessage(QWidget* owner, const MessageRequest& request) override
    {
        if (!owner)
            owner =
                QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        QMessageBox box(owner);
        box.setWindowTitle(request.caption.toQString());
        box.setText(request.text.toQString());
        // Icon codes not listed here show no icon.
        switch (request.icon()) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Choice {
            const char16_t* text;
            QMessageBox::ButtonRole role;
            int result;
        };
        // Only MB_YESNO and MB_OKCANCEL get two buttons; any other button code gets a single OK.
        const bool yesNo = request.buttons() == MB_YESNO;
        const bool okCancel = request.buttons() == MB_OKCANCEL;
        QList<Choice> choices;
        if (yesNo)
            choices = {{u"&Oui", QMessageBox::YesRole, IDYES}, {u"&Non", QMessageBox::NoRole, IDNO}};
        else if (okCancel)
            choices = {{u"OK", QMessageBox::AcceptRole, IDOK}, {u"Annuler", QMessageBox::RejectRole, IDCANCEL}};
        else
            choices = {{u"OK", QMessageBox::AcceptRole, IDOK}};
        QList<QPair<QAbstractButton*, int>> buttons;
        for (const Choice& choice : choices)
            buttons.append({box.addButton(QString::fromUtf16(choice.text), choice.role), choice.result});
        // The first choice, Oui or OK, is pressed by Return.
        box.setDefaultButton(static_cast<QPushButton*>(buttons.first().first));
        // OK and OK/Annuler boxes give Escape to their last button, Annuler or the lone OK.
        if (!yesNo)
            box.setEscapeButton(buttons.last().first);
        box.exec();
        for (const auto& [button, result] : buttons)
            if (box.clickedButton() == button)
                return result;
        // Reached when none of the listed buttons was clicked, for example when the box was closed
        // another way; the negative answer is returned.
        return yesNo ? IDNO : (okCancel ? IDCANCEL : IDOK);
    }

    bool chooseFile(QWidget* owner, const FileChooserRequest& request, QString& path) override
    {
        QFileDialog chooser(owner, request.openFile ? QStringLiteral("Ouvrir") : QStringLiteral("Enregistrer sous"));
        chooser.setAcceptMode(request.openFile ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Lets a name that does not exist yet be typed, even in an open-style chooser.
        chooser.setFileMode(QFileDialog::AnyFile);
        // Only OFN_OVERWRITEPROMPT is read from the flags; without it, saving over a file is not
        // confirmed.
        chooser.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
        chooser.setNameFilters(qtFilters(request.filter));
        const QString extension = request.defaultExtension.toQString();
        // An extension such as "txt" is added to a typed name that has none; a pattern containing
        // '*' is not used as a suffix.
        if (!extension.isEmpty() && !extension.contains(QLatin1Char('*')))
            chooser.setDefaultSuffix(extension);
        if (!request.initialName.isEmpty())
            chooser.selectFile(request.initialName);
        // Sized after the filters and the name are set, and before the chooser runs.
        SizeFileChooser(&chooser);
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return false;
        // Only the first chosen file is returned, with the platform's separators.
        path = QDir::toNativeSeparators(chooser.selectedFiles().first());
        return true;
    }

    void beep() override { QApplication::beep(); }

    bool askTexts(QWidget* owner, const TextFieldsRequest& request, QStringList& values) override
    {
        if (!owner)
            owner =
                QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        QDialog box(owner);
        box.setWindowTitle(request.caption.toQString());
        auto* layout = new QFormLayout(&box);
        QList<QLineEdit*> edits;
        // Adds one row per label; values supplies the starting texts by position, and a missing
        // one leaves the field empty.
        for (size_t i = 0; i < request.labels.size(); ++i) {
            auto* edit = new QLineEdit(i < size_t(request.values.size()) ? request.values[qsizetype(i)] : QString());
            const QString label = request.labels[i].toQString();
            edit->setAccessibleName(label);
            auto* text = new QLabel(label);
            // The buddy lets the label's mnemonic move the focus to its field.
            text->setBuddy(edit);
            layout->addRow(text, edit);
            edits << edit;
        }
        auto* buttons = new QDialogButtonBox(&box);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        layout->addRow(buttons);
        if (box.exec() != QDialog::Accepted)
            return false;
        // Values is replaced only on OK; after Annuler it keeps what the caller put in it.
        values.clear();
        for (QLineEdit* edit : edits)
            values << edit->text();
        return true;
    }

    // "Name (*.a)|*.a|Other|*.b||" as Qt's list of filters.
    static QStringList qtFilters(const CString& filter)
    {
        // "Text (*.txt)|*.txt|All|*.*;*.log||" splits into "Text (*.txt)", "*.txt", "All",
        // "*.*;*.log", "", "". The first name is kept as it is because it holds '('. "All" becomes
        // "All (*.* *.log)". The empty name that follows ends the loop.
        const QStringList parts = filter.toQString().split(QLatin1Char('|'));
        QStringList filters;
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            if (parts[i].isEmpty())
                break;
            const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
            filters << (parts[i].contains(QLatin1Char('('))
                            ? parts[i]
                            : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
        }
        // An empty or null filter string gives one filter that lists every file.
        if (filters.isEmpty())
            filters << QStringLiteral("* (*)");
        return filters;
    }
};

QtPrompter g_qtPrompter;

} // namespace

Prompter& QtWindowsPrompter() { return g_qtPrompter; }
