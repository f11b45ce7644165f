/*
 * Runs the logbook window, a table over a LogbookModel filled from the observation logs of one
 * folder, along with the modal statistics window and the helpers the form uses to open the logbook
 * and take an entry back. ReadFolder reads on a worker thread, whose progress and result come back
 * as queued calls on the window's thread. Each call is tagged with a generation number, so calls
 * from an earlier reading are dropped. Searches, sorts and new records reset the model, and the
 * remembered path of the selected entry is then used to select its row again. The export writes
 * the shown records as CSV or OpenAstronomyLog, depending on the extension chosen.
 */
#include "noctilog/logbook/LogbookDlg.h"

#include "common/NoctilogDlg.h"
#include "noctilog/form/FormMembers.h"
#include "noctilog/log/LogFileDlg.h"
#include "noctilog/logbook/LogbookExport.h"
#include "noctilog/logbook/LogbookModel.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"
#include "platform/core/Prompter.h"
#include "platform/core/Windows1252.h"
#include "platform/widgets/FileDialog.h"
#include "ui_LogbookDlg.h"
#include "ui_LogbookStatisticsDlg.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// Each builder makes a temporary generated form object only to lay its widgets onto the dialog it
// is given, and is handed to the CDialog constructor.
void buildLogbook(QDialog* dialog) { Ui::LogbookDlg().setupUi(dialog); }
void buildStatistics(QDialog* dialog) { Ui::LogbookStatisticsDlg().setupUi(dialog); }

// Turns one of the Windows-1252 byte strings into a QString before it is formatted.
QString text(const char* windows1252) { return cp1252::toUnicode(windows1252); }

// The reading shows its progress only when it lasts more than a moment.
constexpr int kProgressDelayMs = 300;

// Column widths that fit their usual contents, the path taking the rest.
constexpr int kColumnWidths[] = {120, 110, 120, 100, 70, 120, 110, 190};

} // namespace

// The folder read on a thread of its own; stopped and waited for when the
// window goes or reads again.
struct CLogbookDlg::Reading {
    // Set from the window's thread by stopReading and read by the worker in each progress callback
    // and before it posts its result, hence atomic.
    std::atomic<bool> stop{false};
    std::thread thread;
};

CLogbookDlg::CLogbookDlg(CNoctilogDlg& form, const QString& folder)
    : CDialog(IDD, buildLogbook, &form),
      m_form(form),
      m_folder(folder),
      m_model(new LogbookModel(this))
{
    // A window of its own beside the form, which stays usable.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
}

// Stops and joins any running reader before the members go, so the worker's captured this is never
// used after destruction.
CLogbookDlg::~CLogbookDlg() { stopReading(); }

BOOL CLogbookDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    // The table may be absent from the layout, so every later use checks m_table for null.
    m_table = item<QTableView>(IDC_LOGBOOK_ENTRIES);
    if (m_table) {
        m_table->setModel(m_model);
        for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
            m_table->setColumnWidth(column, kColumnWidths[column]);
        // Newest entries come first at the start.
        m_table->sortByColumn(int(LogbookColumn::Date), Qt::DescendingOrder);
        // A double-click here and Enter in the table (OnOK) both take the entry back into the
        // form.
        connect(m_table, &QTableView::doubleClicked, this, [this] { OnResume(); });
        connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            // A cleared selection leaves m_selectedPath as it was, so an entry hidden by a search
            // is selected again once the search shows it.
            if (const LogbookRecord* record = SelectedRecord())
                m_selectedPath = record->path;
            enableEntryCommands();
        });
    }
    // The selection follows its entry through searches, sorts and new logs.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        selectPath(m_selectedPath);
        showCount();
    });
    if (auto* search = item<QLineEdit>(IDC_LOGBOOK_SEARCH))
        connect(search, &QLineEdit::textChanged, this, [this](const QString& typed) { m_model->setSearch(typed); });
    // The counts show at once, before the first reading ends.
    showCount();
    ReadFolder();
    return TRUE;
}

void CLogbookDlg::BuildMessageMap()
{
    MapCommand(IDC_LOGBOOK_RESUME, &CLogbookDlg::OnResume);
    MapCommand(IDC_LOGBOOK_SHOW, &CLogbookDlg::OnShowEntry);
    MapCommand(IDC_LOGBOOK_STATISTICS, &CLogbookDlg::OnStatistics);
    MapCommand(IDC_LOGBOOK_EXPORT, &CLogbookDlg::OnExport);
}

void CLogbookDlg::OnOK()
{
    // Enter elsewhere does nothing, and since the base OnOK is not called, Enter never closes this
    // window.
    if (m_table && m_table->hasFocus())
        OnResume();
}

// ---------------------------------------------------------------- reading the folder

void CLogbookDlg::ReadFolder()
{
    // A reading already running is stopped and joined first, so at most one worker exists at a
    // time.
    stopReading();
    m_reading = std::make_unique<Reading>();
    // This number tags every queued callback of this reading; readingProgress, readingDone and the
    // timer below ignore any callback whose number is no longer current.
    const int generation = ++m_generation;
    m_filesSeen = 0;
    Reading* reading = m_reading.get();
    // The thread works on its own copy of the folder path, taken now.
    reading->thread = std::thread([this, reading, generation, folder = m_folder] {
        std::vector<LogbookRecord> records = ReadLogFolder(folder, [this, reading, generation](int seen) {
            // Returns false once stopReading has set stop; otherwise it posts the count of files
            // seen to the window's thread.
            if (reading->stop)
                return false;
            QMetaObject::invokeMethod(
                this, [this, generation, seen] { readingProgress(generation, seen); }, Qt::QueuedConnection);
            return true;
        });
        // A stopped reading posts no result.
        if (reading->stop)
            return;
        // Held by a shared pointer, so copying the queued callable copies a pointer, not the
        // vector, until readingDone moves the records out.
        auto found = std::make_shared<std::vector<LogbookRecord>>(std::move(records));
        QMetaObject::invokeMethod(
            this, [this, generation, found] { readingDone(generation, std::move(*found)); }, Qt::QueuedConnection);
    });
    // After 300 ms the progress bar appears only if this same reading is still running; a quicker
    // reading has already reset m_reading and never shows it.
    QTimer::singleShot(kProgressDelayMs, this, [this, generation] {
        if (generation != m_generation || !IsReading())
            return;
        if (auto* progress = item<QProgressBar>(IDC_LOGBOOK_PROGRESS))
            progress->show();
        showCount();
    });
}

// True from ReadFolder until readingDone or stopReading resets m_reading.
bool CLogbookDlg::IsReading() const { return m_reading != nullptr; }

void CLogbookDlg::stopReading()
{
    if (!m_reading)
        return;
    // Setting the flag makes the worker's progress callback return false, and join then waits for
    // the thread to end.
    m_reading->stop = true;
    if (m_reading->thread.joinable())
        m_reading->thread.join();
    m_reading.reset();
}

void CLogbookDlg::readingProgress(int generation, int filesSeen)
{
    // A count from a stopped or replaced reading is dropped.
    if (generation != m_generation)
        return;
    m_filesSeen = filesSeen;
    showCount();
}

void CLogbookDlg::readingDone(int generation, std::vector<LogbookRecord> records)
{
    if (generation != m_generation)
        return;
    // The worker has already posted its result, so this join only waits for its function to
    // return.
    if (m_reading && m_reading->thread.joinable())
        m_reading->thread.join();
    m_reading.reset();
    if (auto* progress = item<QProgressBar>(IDC_LOGBOOK_PROGRESS))
        progress->hide();
    // This replaces every row, including records NoteSavedLog put in during the reading, which is
    // why the saved paths are read again below.
    m_model->setRecords(std::move(records));
    // What the form saved meanwhile may have been read before it was written.
    for (const QString& path : std::exchange(m_savedWhileReading, {}))
        if (std::optional<LogbookRecord> record = ReadLogFile(m_folder, path))
            m_model->putRecord(std::move(*record));
    showCount();
    emit folderRead();
}

void CLogbookDlg::NoteSavedLog(const CString& path)
{
    // Only logs inside the folder are listed, and an empty relative path means the log is ignored.
    const QString relative = PathInFolder(m_folder, path.toQString());
    if (relative.isEmpty())
        return;
    // During a reading the path is also remembered, because the reading's records replace the
    // model when they arrive and may hold an older copy of this log.
    if (IsReading())
        m_savedWhileReading.push_back(relative);
    // The record is put into the current list at once, reading or not.
    if (std::optional<LogbookRecord> record = ReadLogFile(m_folder, relative))
        m_model->putRecord(std::move(*record));
}

void CLogbookDlg::showCount()
{
    auto* count = item<QLabel>(IDC_LOGBOOK_COUNT);
    if (!count)
        return;
    QString shown = text(LogbookText::kShownCount).arg(m_model->shownCount()).arg(m_model->totalCount());
    // The progress text is added only while the bar is visible, so a reading shorter than 300 ms
    // shows just the two counts.
    if (IsReading() && item<QProgressBar>(IDC_LOGBOOK_PROGRESS) &&
        item<QProgressBar>(IDC_LOGBOOK_PROGRESS)->isVisible())
        shown += QStringLiteral(u" — ") + text(LogbookText::kReadingFolder).arg(m_filesSeen);
    count->setText(shown);
    enableEntryCommands();
}

void CLogbookDlg::enableEntryCommands()
{
    const bool selected = SelectedRecord() != nullptr;
    for (int id : {IDC_LOGBOOK_RESUME, IDC_LOGBOOK_SHOW})
        if (auto* button = item<QPushButton>(id))
            button->setEnabled(selected);
}

void CLogbookDlg::selectPath(const QString& path)
{
    if (!m_table)
        return;
    // The row is -1 when no path is remembered or the entry is not among the shown rows, and then
    // nothing stays selected.
    const int row = path.isEmpty() ? -1 : m_model->rowOf(path);
    if (row < 0) {
        m_table->clearSelection();
        m_table->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_table->setCurrentIndex(index);
    m_table->selectRow(row);
    m_table->scrollTo(index);
    m_selectedPath = path;
}

const LogbookRecord* CLogbookDlg::SelectedRecord() const
{
    if (!m_table || !m_table->selectionModel())
        return nullptr;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // A row number past the shown records gives nullptr rather than an out-of-range record.
    if (rows.isEmpty() || rows.first().row() >= m_model->shownCount())
        return nullptr;
    return &m_model->shownRecord(rows.first().row());
}

// ---------------------------------------------------------------- commands

void CLogbookDlg::OnResume()
{
    if (const LogbookRecord* record = SelectedRecord())
        ResumeEntry(m_form, record->values);
}

void CLogbookDlg::OnShowEntry()
{
    const LogbookRecord* record = SelectedRecord();
    if (!record)
        return;
    CLogFileDlg viewer(this);
    // The record's path is relative to the folder, so it is joined to the folder and given native
    // separators for the viewer.
    viewer.m_logPath = CString::FromQString(QDir::toNativeSeparators(QDir(m_folder).filePath(record->path)));
    viewer.DoModal();
}

void CLogbookDlg::OnStatistics()
{
    // Only the records the list shows are counted, so a search narrows the statistics too.
    const LogbookStatistics statistics = ComputeLogbookStatistics(m_model->shownRecords());
    // The window keeps a reference to statistics, which lives until DoModal returns.
    CLogbookStatisticsDlg window(statistics, this);
    window.DoModal();
}

void CLogbookDlg::OnExport()
{
    CFileDialog chooser(FALSE, LogbookText::kExportDefaultExtension, LogbookText::kExportDefaultName,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LogbookText::kExportFilter, this);
    if (chooser.DoModal() != IDOK)
        return;
    const CString path = chooser.GetPathName();
    const std::vector<const LogbookRecord*> shown = m_model->shownRecords();
    // The chosen name's extension picks the format, in any case; every other name gets CSV.
    const bool oal = path.toQString().endsWith(text(LogbookText::kOalExtension), Qt::CaseInsensitive);
    QByteArray bytes;
    int withoutMoment = 0;
    if (oal) {
        const OalObserver account = ObserverOfThisAccount();
        // The prompt is prefilled with the account's full name, split into first name and name.
        TextFieldsRequest request{LogbookText::kObserverCaption,
                                  {LogbookText::kObserverFirstName, LogbookText::kObserverName},
                                  {account.firstName, account.name}};
        QStringList names;
        // Cancelling the prompt cancels the whole export.
        if (!CurrentPrompter().askTexts(this, request, names))
            return;
        // Makes sure names has two entries, whatever the prompter returned, since both are read
        // next.
        names.resize(2);
        const OalExport file = LogbookOal(shown, OalObserver{names[0], names[1]});
        bytes = file.xml;
        withoutMoment = file.withoutMoment;
    } else {
        bytes = LogbookCsv(shown);
    }
    // After a failed write, a message names the path and the notice below is not shown.
    switch (WriteExport(path, bytes)) {
    case TextSaveResult::Saved: break;
    case TextSaveResult::CannotOpen: AfxMessageBox(CannotOpenMessage(path), MB_OK); return;
    case TextSaveResult::WriteFailed: AfxMessageBox(WriteFailedMessage(path), MB_OK); return;
    }
    // Counts records without a valid date or time that were left out of the OpenAstronomyLog file;
    // the CSV branch leaves it at 0.
    if (withoutMoment > 0)
        AfxMessageBox(CString::FromQString(text(LogbookText::kLeftOutWithoutMoment).arg(withoutMoment)),
                      MB_OK | MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- statistics

CLogbookStatisticsDlg::CLogbookStatisticsDlg(const LogbookStatistics& statistics, QWidget* parent)
    : CDialog(IDD, buildStatistics, parent),
      m_statistics(statistics)
{
}

BOOL CLogbookStatisticsDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    // Adds one cell, right-aligning the counts.
    const auto cell = [](QTableWidget* table, int row, int column, const QString& value, bool number = false) {
        auto* item = new QTableWidgetItem(value);
        if (number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, column, item);
    };
    // An invalid moment gives an empty cell.
    const auto day = [](const QDateTime& moment) {
        return moment.isValid() ? moment.toString(QStringLiteral(u"dd/MM/yyyy")) : QString();
    };
    if (auto* titles = item<QTableWidget>(IDC_STATISTICS_TITLES)) {
        titles->setRowCount(int(m_statistics.titles.size()));
        for (int row = 0; row < titles->rowCount(); ++row) {
            const TitleStatistics& t = m_statistics.titles[size_t(row)];
            cell(titles, row, 0, t.title);
            cell(titles, row, 1, QString::number(t.count), true);
            cell(titles, row, 2, day(t.first));
            cell(titles, row, 3, day(t.last));
        }
        titles->resizeColumnsToContents();
    }
    if (auto* months = item<QTableWidget>(IDC_STATISTICS_MONTHS)) {
        months->setRowCount(int(m_statistics.months.size()));
        for (int row = 0; row < months->rowCount(); ++row) {
            const MonthStatistics& m = m_statistics.months[size_t(row)];
            // Year 0 gathers the undated entries; the other rows show month/year with a two-digit
            // month, so month 3 shows as 03.
            cell(months, row, 0,
                 m.year == 0 ? text(LogbookText::kUndated)
                             : QStringLiteral(u"%1/%2").arg(m.month, 2, 10, QLatin1Char('0')).arg(m.year));
            cell(months, row, 1, QString::number(m.count), true);
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- the form's side

CLogbookDlg* OpenLogbookOf(CNoctilogDlg& form)
{
    // A window being closed is on its way out.
    for (CLogbookDlg* logbook : form.findChildren<CLogbookDlg*>(QString(), Qt::FindDirectChildrenOnly))
        if (!logbook->IsEnded())
            return logbook;
    return nullptr;
}

CLogbookDlg& OpenLogbook(CNoctilogDlg& form)
{
    CLogbookDlg* logbook = OpenLogbookOf(form);
    if (!logbook) {
        // The working folder is where the program runs.
        logbook = new CLogbookDlg(form, QDir::currentPath());
        // The window deletes itself once closed, so a later OpenLogbook makes a new one.
        QObject::connect(logbook, &QDialog::finished, logbook, &QObject::deleteLater);
        // Create rather than DoModal, so the window stays modeless.
        logbook->Create();
    }
    // The window is shown, raised and activated whether it is new or already open.
    logbook->show();
    logbook->raise();
    logbook->activateWindow();
    return *logbook;
}

void ResumeEntry(CNoctilogDlg& form, const ObservationValues& entry)
{
    // What the form shows of the path, the date and the time stays, even when
    // typed since the last save.
    ObservationValues shown = ObservationValuesOf(form);
    // Each widget is read only when attached; otherwise the value from ObservationValuesOf stands.
    if (form.m_saveFileEdit.IsAttached())
        shown.saveFile = form.m_saveFileEdit.GetWindowText();
    if (form.m_datePicker.IsAttached())
        shown.date = form.m_datePicker.GetTime();
    if (form.m_timePicker.IsAttached())
        shown.time = form.m_timePicker.GetTime();
    // ResumedValues combines the entry with the kept path, date and time, and UpdateData(FALSE)
    // then puts the values into the widgets.
    SetObservationValues(form, ResumedValues(entry, shown));
    form.UpdateData(FALSE);
}

void CNoctilogDlg::OnLogbook() { OpenLogbook(*this); }
