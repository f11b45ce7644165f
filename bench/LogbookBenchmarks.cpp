// The logbook, beside the least a program could do for the same files:
//   logbook/<n>  n logs in a working folder listed (read, parsed, indexed and
//                sorted, as the window shows them); the baseline only reads
//                the same files into memory
//   filter/<n>   one step of the search over n entries (a word typed that
//                keeps a few of them); the baseline is Qt's own search in
//                each entry's text, ignoring case but not accents
// Each figure named ".../noctilog/..." has its baseline named ".../baseline/...".
#include "noctilog/log/ObservationEntryReader.h"
#include "noctilog/log/ObservationLog.h"
#include "noctilog/logbook/LogbookFolder.h"
#include "noctilog/logbook/LogbookModel.h"

#include "platform/core/WholeFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTitles[] = {"Jupiter",
                               "Saturne",
                               "Lune",
                               "Mars",
                               "V\xE9nus",
                               "M42",
                               "Soleil",
                               "N\xE9"
                               "buleuse"};

// The log of capture i, as the program writes it.
std::string logBytes(int i)
{
    ObservationValues v;
    v.title = CString(kTitles[i % 8]) + (i % 5 == 0 ? " \xE9lev\xE9" : "");
    v.date.SetDateTime(1995 + i % 30, 1 + i % 12, 1 + i % 28, 0, 0, 0);
    v.time.SetDateTime(2000, 1, 1, i % 24, i % 60, (i * 7) % 60);
    CString avi;
    avi.Format("C:\\Captures\\capture%06d.avi", i);
    v.aviFile = avi;
    v.telescope = i % 2 ? "Newton 200" : "Lunette 80/600";
    v.eyepiece = "Plossl 25";
    v.barlow = "2";
    v.filter = i % 3 ? "Rouge" : "IR";
    v.webcam = "ToUCam Pro";
    v.shutterSpeed = "1/25";
    v.whiteBalance = "Automatique";
    v.turbulence = "Faible (2)";
    v.clouds = "Cirrus";
    v.wind = "Calme";
    v.seeing = "Bon (7)";
    v.temperature = i % 40 - 20;
    v.humidity = i % 100;
    v.comment = "Bonne nuit\r\nun peu de vent, transparence moyenne";
    return TextModeBytes(FormatObservationEntry(v).view());
}

// A working folder of n logs, a hundred to a sub-folder, made once per size.
const QString& folderOf(int n)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < n; ++i) {
            const QString sub = QStringLiteral("%1/%2").arg(dir->path()).arg(i / 100, 4, 10, QLatin1Char('0'));
            if (i % 100 == 0)
                QDir().mkpath(sub);
            const std::string path = QStringLiteral("%1/log%2.txt").arg(sub).arg(i).toStdString();
            const std::string bytes = logBytes(i);
            std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        }
    }
    static QString path;
    path = dir->path();
    return path;
}

void LogbookNoctilog(benchmark::State& state)
{
    const QString folder = folderOf(int(state.range(0)));
    for (auto _ : state) {
        LogbookModel model;
        model.setRecords(ReadLogFolder(folder));
        benchmark::DoNotOptimize(model.shownCount());
    }
}

void LogbookBaseline(benchmark::State& state)
{
    const std::string folder = folderOf(int(state.range(0))).toStdString();
    for (auto _ : state) {
        std::vector<std::string> contents;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        benchmark::DoNotOptimize(contents.data());
    }
}

std::vector<LogbookRecord> recordsOf(int n)
{
    std::vector<LogbookRecord> records;
    records.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const std::string bytes = logBytes(i);
        records.push_back({ParseObservationEntry(bytes).value(), QStringLiteral("%1/log%2.txt").arg(i / 100).arg(i)});
    }
    return records;
}

void FilterNoctilog(benchmark::State& state)
{
    LogbookModel model;
    model.setRecords(recordsOf(int(state.range(0))));
    // Two words that do not narrow each other: each step looks at every entry.
    const QString words[] = {QStringLiteral(u"élevé"), QStringLiteral(u"capture000123")};
    int step = 0;
    for (auto _ : state) {
        model.setSearch(words[step++ % 2]);
        benchmark::DoNotOptimize(model.shownCount());
    }
}

void FilterBaseline(benchmark::State& state)
{
    // The plainest search: Qt's own, ignoring case (but not accents), in each
    // entry's columns and comment as shown.
    std::vector<QString> texts;
    for (const LogbookRecord& r : recordsOf(int(state.range(0)))) {
        QStringList columns;
        for (int c = 0; c < kLogbookColumnCount; ++c)
            columns << LogbookColumnText(r, LogbookColumn(c));
        texts.push_back(columns.join(QLatin1Char('\n')) + QLatin1Char('\n') + r.values.comment.toQString());
    }
    const QString words[] = {QStringLiteral(u"élevé"), QStringLiteral(u"capture000123")};
    int step = 0;
    for (auto _ : state) {
        const QString& word = words[step++ % 2];
        std::vector<int> kept;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].contains(word, Qt::CaseInsensitive))
                kept.push_back(int(i));
        benchmark::DoNotOptimize(kept.data());
    }
}

} // namespace

BENCHMARK(LogbookNoctilog)->Name("logbook/noctilog")->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LogbookBaseline)->Name("logbook/baseline")->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterNoctilog)->Name("filter/noctilog")->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterBaseline)->Name("filter/baseline")->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
