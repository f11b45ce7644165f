// What the program does in its own process, beside the least a Qt program
// could do for the same result:
//   lists/<n>    filling an equipment combo box from a list of n lines
//   startup/<n>  the observation form made and shown, its four lists n lines each
//   save/<kB>    one observation log saved
// Each figure named ".../noctilog/..." has its baseline named ".../baseline/...".
#include "common/NoctilogDlg.h"
#include "noctilog/form/Resources.h"
#include "noctilog/log/ObservationLog.h"
#include "noctilog/res/resource.h"

#include "platform/core/Prompter.h"
#include "platform/core/WholeFile.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Messages (a missing list) go nowhere: nothing is missing here.
class SilentPrompter : public Prompter {
public:
    int showMessage(QWidget*, const MessageRequest&) override { return IDOK; }
    bool chooseFile(QWidget*, const FileChooserRequest&, QString&) override { return false; }
    void beep() override {}
};

// A list of n telescopes as the editor writes them, one of them the default.
std::string listBytes(int lines)
{
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
        if (i == lines / 2)
            bytes += '*';
        bytes += (i % 3 == 0   ? "Newton "
                  : i % 3 == 1 ? "mak "
                               : "\xC9toile ") +
                 std::to_string((static_cast<long long>(i) * 7919) % lines);
        bytes += "\r\r\n";
    }
    return bytes;
}

void writeFile(const char* path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The baseline's reading: plain lines, the marked one remembered.
std::vector<QString> readPlainLines(const char* path, QString& defaultValue)
{
    std::vector<QString> values;
    std::FILE* f = std::fopen(path, "rb");
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const bool marked = !text.empty() && text[0] == '*';
        QString value = QString::fromLatin1(marked ? text.substr(1) : text);
        if (marked)
            defaultValue = value;
        values.push_back(std::move(value));
    }
    std::fclose(f);
    return values;
}

// The baseline's filling: the same collator, one sort, one batch.
void fillSorted(QComboBox& combo, std::vector<QString> values, const QString& defaultValue)
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(values.begin(), values.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    combo.clear();
    combo.addItems(QStringList(values.begin(), values.end()));
    combo.setCurrentIndex(combo.findText(defaultValue, Qt::MatchStartsWith));
}

struct InFolder {
    InFolder() { QDir::setCurrent(dir.path()); }
    ~InFolder() { QDir::setCurrent(previous); }
    QString previous = QDir::currentPath();
    QTemporaryDir dir;
};

const char* const kListFiles[] = {"telescope.txt", "oculaire.txt", "webcam.txt", "filtre.txt"};

void ListsNoctilog(benchmark::State& state)
{
    InFolder folder;
    writeFile("telescope.txt", listBytes(int(state.range(0))));
    SilentPrompter prompter;
    Prompter* previous = SetPrompter(&prompter);
    CNoctilogDlg form;
    form.Create();
    CComboBox combo;
    combo.Attach(form.GetDlgItem(IDC_TELESCOPE));
    for (auto _ : state)
        benchmark::DoNotOptimize(form.LoadEquipmentList(combo, "telescope.txt"));
    form.EndDialog(IDCANCEL);
    SetPrompter(previous);
}

void ListsBaseline(benchmark::State& state)
{
    InFolder folder;
    writeFile("telescope.txt", listBytes(int(state.range(0))));
    QComboBox combo;
    combo.setEditable(true);
    for (auto _ : state) {
        QString defaultValue;
        fillSorted(combo, readPlainLines("telescope.txt", defaultValue), defaultValue);
        benchmark::DoNotOptimize(combo.count());
    }
}

void StartupNoctilog(benchmark::State& state)
{
    InFolder folder;
    for (const char* file : kListFiles)
        writeFile(file, listBytes(int(state.range(0))));
    SilentPrompter prompter;
    Prompter* previous = SetPrompter(&prompter);
    for (auto _ : state) {
        CNoctilogDlg form;
        form.Create();
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            state.SkipWithError("the form was not shown");
        form.EndDialog(IDCANCEL);
    }
    SetPrompter(previous);
}

void StartupBaseline(benchmark::State& state)
{
    InFolder folder;
    for (const char* file : kListFiles)
        writeFile(file, listBytes(int(state.range(0))));
    for (auto _ : state) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        for (const char* file : kListFiles) {
            auto* combo = new QComboBox(&dialog);
            combo->setEditable(true);
            // As the form's equipment combo boxes: sized by the layout, not by
            // measuring every entry.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(12);
            layout->addWidget(combo);
            QString defaultValue;
            fillSorted(*combo, readPlainLines(file, defaultValue), defaultValue);
        }
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            state.SkipWithError("the dialog was not shown");
    }
}

CString entryOfSize(long kilobytes)
{
    ObservationValues values;
    values.title = "Jupiter";
    values.comment = CString('x', int(kilobytes * 1024));
    return FormatObservationEntry(values);
}

void SaveNoctilog(benchmark::State& state)
{
    InFolder folder;
    const CString entry = entryOfSize(state.range(0));
    for (auto _ : state) {
        const SaveResult saved = SaveObservationEntry("log.txt", entry, [](const CString&) { return true; });
        if (saved != SaveResult::Saved)
            state.SkipWithError("the log was not saved");
    }
}

// The same bytes (line ends as the log has them) with fwrite, fsync and rename.
void SaveBaseline(benchmark::State& state)
{
    InFolder folder;
    const std::string bytes = TextModeBytes(entryOfSize(state.range(0)).view());
    for (auto _ : state) {
        std::FILE* f = std::fopen("log.txt.new", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        std::rename("log.txt.new", "log.txt");
    }
}

} // namespace

// Sizes: the smallest of each is what the test command runs once.
BENCHMARK(ListsNoctilog)
    ->Name("lists/noctilog")
    ->RangeMultiplier(10)
    ->Range(10, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ListsBaseline)
    ->Name("lists/baseline")
    ->RangeMultiplier(10)
    ->Range(10, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartupNoctilog)->Name("startup/noctilog")->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupBaseline)->Name("startup/baseline")->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveNoctilog)->Name("save/noctilog")->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBaseline)->Name("save/baseline")->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitNoctilogResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
