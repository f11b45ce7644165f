// What the program does in its own process, beside the least a Qt program
// could do for the same result:
//   lists/<n>    filling an equipment combo box from a list of n lines
//   startup/<n>  the observation form made and shown, its four lists n lines each
//   save/<kB>    one observation log saved
//   webcams/<n>  the webcam list of n cameras saved
//   capture/<MiB> "Lire la capture" on a SER capture of that many MiB of frames
//                 (sparse on disk) with FireCapture's file beside it; the
//                 baseline opens the capture and reads its 178-byte header
//   capturefiles/<MiB> the same reading without the form: the capture's files
//                 read and the fields they fill decided, beside the same baseline
// Each figure named ".../noctilog/..." has its baseline named ".../baseline/...".
#include "common/NoctilogDlg.h"
#include "formats/WebcamList.h"
#include "noctilog/capture/CaptureFields.h"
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
#include <QPushButton>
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
    int showMessage(QWidget*, const MessageRequest&) override
    {
        ++messages;
        return IDOK;
    }
    bool chooseFile(QWidget*, const FileChooserRequest&, QString&) override { return false; }
    void beep() override {}
    int messages = 0;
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

// n cameras as the webcam list dialog holds them, one of them the default.
std::vector<WebcamEntry> webcams(long n)
{
    std::vector<WebcamEntry> entries;
    for (long i = 0; i < n; ++i) {
        const std::string label = (i % 2 ? "Cam\xE9ra du jardin " : "ToUCam ") + std::to_string(i);
        const std::string product = std::to_string(i % 10000);
        entries.push_back({i == n / 2 ? "*" : " ", label.c_str(), "0x046D", product.c_str()});
    }
    return entries;
}

void WebcamsNoctilog(benchmark::State& state)
{
    InFolder folder;
    const std::vector<WebcamEntry> entries = webcams(state.range(0));
    for (auto _ : state) {
        if (!WriteWebcamList(entries, kWebcamIdListFile))
            state.SkipWithError("the list was not saved");
    }
}

// The same records made into the same bytes with plain appends, then fwrite,
// fsync and rename.
void WebcamsBaseline(benchmark::State& state)
{
    InFolder folder;
    const std::vector<WebcamEntry> entries = webcams(state.range(0));
    for (auto _ : state) {
        std::string bytes;
        for (const WebcamEntry& e : entries)
            bytes.append(e.mark.view())
                .append(e.label.view())
                .append("#")
                .append(e.vendorId.view())
                .append("#")
                .append(e.productId.view())
                .append("\r\n");
        std::FILE* f = std::fopen("ListeWebCam.txt.new", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        std::rename("ListeWebCam.txt.new", "ListeWebCam.txt");
    }
}

constexpr long kSerHeaderBytes = 178;
constexpr long kMebibyte = 1024 * 1024;

std::string le32(std::uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}
std::string le64(std::uint64_t v) { return le32(std::uint32_t(v)) + le32(std::uint32_t(v >> 32)); }

// A SER capture of n frames of 1 MiB (1024 x 1024, 8-bit mono): its header,
// frames that take no room on disk, and its trailer of time stamps; FireCapture's
// settings file beside it.
bool writeCapture(const char* name, const char* settingsName, long frames)
{
    const auto text = [](std::string t) {
        t.resize(40, '\0');
        return t;
    };
    const std::uint64_t start = 637944628080000000; // 2022-07-26 20:06:48 UTC in 100 ns ticks
    const std::string header = std::string("LUCAM-RECORDER") + le32(0) + le32(0) + le32(0) + le32(1024) + le32(1024) +
                               le32(8) + le32(std::uint32_t(frames)) + text("Jean") + text("ZWO ASI290MM") +
                               text("C11") + le64(start + 72000000000) + le64(start);
    const off_t trailer = off_t(kSerHeaderBytes + frames * kMebibyte);
    const std::string first = le64(start);
    const std::string last = le64(start + std::uint64_t(frames) * 100000);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::pwrite(fd, header.data(), header.size(), 0) == ssize_t(header.size()) &&
                         ::pwrite(fd, first.data(), 8, trailer) == 8 &&
                         ::pwrite(fd, last.data(), 8, trailer + off_t(frames - 1) * 8) == 8;
    ::close(fd);
    writeFile(settingsName, "FireCapture v2.7  Settings\r\nCamera=ZWO ASI290MM\r\nProfile=Jupiter\r\n"
                            "Filter=IR 685\r\nDate=260722\r\nDate_format=ddMMyy\r\nStart=220648.000\r\n"
                            "Mid(UT)=200703.500\r\nDuration=30.025s\r\nFrames captured=3000\r\n"
                            "FPS (avg.)=99.92\r\nShutter=12.5ms\r\nGain=298 (49%)\r\n"
                            "Sensor temperature=27.0 C\r\n");
    return written;
}

// The button pressed on the form, the capture's path in "AVI".
void CaptureNoctilog(benchmark::State& state)
{
    InFolder folder;
    if (!writeCapture("jupiter.ser", "jupiter.txt", state.range(0))) {
        state.SkipWithError("the capture could not be written");
        return;
    }
    SilentPrompter prompter;
    Prompter* previous = SetPrompter(&prompter);
    CNoctilogDlg form;
    form.Create();
    prompter.messages = 0; // the missing lists
    CWnd(form.GetDlgItem(IDC_AVI_FILE))
        .SetWindowText(CString::FromQString(QDir::current().filePath(QStringLiteral("jupiter.ser"))));
    auto* button = qobject_cast<QPushButton*>(form.GetDlgItem(IDC_READ_CAPTURE));
    for (auto _ : state)
        button->click();
    if (prompter.messages != 0 || CWnd(form.GetDlgItem(IDC_SHUTTER_SPEED)).GetWindowText() != "1/80")
        state.SkipWithError("the capture was not read");
    form.EndDialog(IDCANCEL);
    SetPrompter(previous);
}

// The files read and the fields decided, as the command does before it shows them.
void CaptureFilesNoctilog(benchmark::State& state)
{
    InFolder folder;
    if (!writeCapture("jupiter.ser", "jupiter.txt", state.range(0))) {
        state.SkipWithError("the capture could not be written");
        return;
    }
    const CString path = CString::FromQString(QDir::current().filePath(QStringLiteral("jupiter.ser")));
    const ObservationValues form;
    for (auto _ : state) {
        const CaptureReading reading = ReadCapture(path);
        const CaptureFormValues values = CaptureFormValuesOf(reading.facts, form);
        if (!values.shutterSpeed)
            state.SkipWithError("the capture was not read");
        benchmark::DoNotOptimize(values);
    }
}

// The capture opened and its header read, nothing more.
void CaptureBaseline(benchmark::State& state)
{
    InFolder folder;
    if (!writeCapture("jupiter.ser", "jupiter.txt", state.range(0))) {
        state.SkipWithError("the capture could not be written");
        return;
    }
    char header[kSerHeaderBytes];
    for (auto _ : state) {
        const int fd = ::open("jupiter.ser", O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, header, sizeof header) != ssize_t(sizeof header))
            state.SkipWithError("the header could not be read");
        ::close(fd);
        benchmark::DoNotOptimize(header);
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
BENCHMARK(WebcamsNoctilog)->Name("webcams/noctilog")->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WebcamsBaseline)->Name("webcams/baseline")->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureNoctilog)->Name("capture/noctilog")->Arg(1)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(CaptureBaseline)->Name("capture/baseline")->Arg(1)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(CaptureFilesNoctilog)->Name("capturefiles/noctilog")->Arg(1)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(CaptureBaseline)->Name("capturefiles/baseline")->Arg(1)->Arg(4096)->Unit(benchmark::kMicrosecond);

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
