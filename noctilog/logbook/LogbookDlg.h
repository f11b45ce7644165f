// The logbook window: every observation log under the working folder, to
// search, sort, count, take back into the form and export. It stays open
// beside the form, which stays usable.
#pragma once

#include "noctilog/logbook/Logbook.h"
#include "platform/core/String.h"
#include "platform/widgets/Dialog.h"

#include <QString>

#include <memory>

class CNoctilogDlg;
class LogbookModel;
class QTableView;
struct LogbookStatistics;

class CLogbookDlg : public CDialog {
    Q_OBJECT
public:
    enum { IDD = 138 };

    // The logbook of the logs under folder; "Reprendre" fills form.
    CLogbookDlg(CNoctilogDlg& form, const QString& folder);
    ~CLogbookDlg() override;

    QString Folder() const { return m_folder; }
    LogbookModel& Model() { return *m_model; }
    // Reads the folder anew, off the interface thread; the list shows the logs
    // once they are all read.
    void ReadFolder();
    bool IsReading() const;
    // A log the form has just saved: listed, or listed anew, when it is under
    // the folder and reads as an entry.
    void NoteSavedLog(const CString& path);
    // The entry of the selected row, or nullptr.
    const LogbookRecord* SelectedRecord() const;

signals:
    // The folder has been read and the list shows what it holds.
    void folderRead();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override; // Enter in the list takes its entry back
    void BuildMessageMap() override;

    void OnResume();
    void OnShowEntry();
    void OnStatistics();
    void OnExport();

private:
    struct Reading;
    void readingProgress(int generation, int filesSeen);
    void readingDone(int generation, std::vector<LogbookRecord> records);
    void stopReading();
    void showCount();
    void enableEntryCommands();
    void selectPath(const QString& path);

    CNoctilogDlg& m_form;
    QString m_folder;
    LogbookModel* m_model;
    QTableView* m_table = nullptr;
    std::unique_ptr<Reading> m_reading;
    int m_generation = 0;
    int m_filesSeen = 0;
    QString m_selectedPath; // kept across the list's changes
    std::vector<QString> m_savedWhileReading;
};

// The statistics of the entries shown, in a modal window of their own.
class CLogbookStatisticsDlg : public CDialog {
public:
    enum { IDD = 139 };
    CLogbookStatisticsDlg(const LogbookStatistics& statistics, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    const LogbookStatistics& m_statistics;
};

// The form's logbook window, made and shown the first time, brought to the
// front afterwards.
CLogbookDlg& OpenLogbook(CNoctilogDlg& form);
// The form's logbook window when it is open, else nullptr.
CLogbookDlg* OpenLogbookOf(CNoctilogDlg& form);

// "Reprendre": the entry's values into the form, as a save would have taken
// them, but for the file path, the date and the time, which keep what the form
// shows; the form shows them all.
void ResumeEntry(CNoctilogDlg& form, const ObservationValues& entry);
