// The program side of the emulated-bus tests: loads the camera library the way Noctilog
// does, calls one entry point on a real form object and writes what came back
// into a result file, one "key hex-of-value" line each.
//
//   sensora_client <library> <result file> webcam|scan|test|exports
//
// Run on the emulated bus (umockdev preload library, UMOCKDEV_DIR), with the
// test's directory as current directory.

#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"
#include "platform/core/Prompter.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class ResultFile {
public:
    explicit ResultFile(const char* path) : m_file(std::fopen(path, "w")) {}
    ~ResultFile()
    {
        if (m_file != nullptr)
            std::fclose(m_file);
    }
    bool ok() const { return m_file != nullptr; }

    void put(const char* key, const std::string& value)
    {
        std::fprintf(m_file, "%s ", key);
        for (unsigned char c : value)
            std::fprintf(m_file, "%02X", c);
        std::fprintf(m_file, "\n");
    }
    void put(const char* key, long value) { put(key, std::to_string(value)); }

private:
    std::FILE* m_file;
};

// Records every message box instead of showing it.
class RecordingPrompter : public Prompter {
public:
    int showMessage(QWidget*, const MessageRequest& request) override
    {
        messages.push_back(request);
        return IDOK;
    }
    bool chooseFile(QWidget*, const FileChooserRequest&, QString&) override { return false; }
    void beep() override {}

    std::vector<MessageRequest> messages;
};

// Collects what the library writes to the standard error stream during a call.
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_saved = dup(2);
        char path[] = "/tmp/sensora-client-stderr-XXXXXX";
        m_file = mkstemp(path);
        unlink(path);
        dup2(m_file, 2);
    }
    std::string finish()
    {
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        std::string text;
        char buffer[4096];
        lseek(m_file, 0, SEEK_SET);
        for (ssize_t n; (n = read(m_file, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        close(m_file);
        return text;
    }

private:
    int m_saved = -1;
    int m_file = -1;
};

using Clock = std::chrono::steady_clock;

long Milliseconds(Clock::duration duration)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

long Microseconds(Clock::duration duration)
{
    return long(std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
}

void PutMessages(ResultFile& result, const RecordingPrompter& prompter)
{
    result.put("messages", long(prompter.messages.size()));
    for (const MessageRequest& message : prompter.messages) {
        result.put("message.text", message.text.str());
        result.put("message.type", long(message.type));
    }
}

int RunWebCam(void* library, ResultFile& result, RecordingPrompter& prompter)
{
    using Entry = int (*)(CNoctilogDlg*);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "OnWebCam"));
    if (entry == nullptr)
        return 3;

    CNoctilogDlg form;
    // Values that the camera never gives, so that a member left alone shows.
    form.m_sharpness = 71;
    form.m_gamma = 72;
    form.m_saturation = 73;
    form.m_brightness = 74;
    form.m_contrast = 75;
    form.m_gain = 76;
    form.m_framesPerSecond = 17;
    form.m_blackAndWhite = TRUE;
    form.m_whiteBalance = "previous";
    form.m_shutterSpeed = "1/25";
    // As Noctilog does before each call: room of its own in the text members.
    form.m_whiteBalance.GetBuffer(1024);
    form.m_shutterSpeed.GetBuffer(1024);

    StderrCapture capture;
    const Clock::time_point start = Clock::now();
    const int returned = entry(&form);
    const Clock::duration elapsed = Clock::now() - start;
    result.put("stderr", capture.finish());

    result.put("result", long(returned));
    result.put("elapsed_ms", Milliseconds(elapsed));
    result.put("elapsed_us", Microseconds(elapsed));
    result.put("m_sharpness", long(form.m_sharpness));
    result.put("m_whiteBalance", form.m_whiteBalance.str());
    result.put("m_gamma", long(form.m_gamma));
    result.put("m_saturation", long(form.m_saturation));
    result.put("m_brightness", long(form.m_brightness));
    result.put("m_contrast", long(form.m_contrast));
    result.put("m_gain", long(form.m_gain));
    result.put("m_framesPerSecond", long(form.m_framesPerSecond));
    result.put("m_blackAndWhite", long(form.m_blackAndWhite));
    result.put("m_shutterSpeed", form.m_shutterSpeed.str());
    PutMessages(result, prompter);
    return 0;
}

int RunScan(void* library, ResultFile& result, RecordingPrompter& prompter)
{
    using Entry = void (*)(ScanUSBDlg*);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "OnScanUSB"));
    if (entry == nullptr)
        return 3;
    ScanUSBDlg scan;
    scan.m_report = "previous";
    scan.m_report.GetBuffer(2048);
    StderrCapture capture;
    const Clock::time_point start = Clock::now();
    entry(&scan);
    result.put("elapsed_us", Microseconds(Clock::now() - start));
    result.put("stderr", capture.finish());
    result.put("m_report", scan.m_report.str());
    PutMessages(result, prompter);
    return 0;
}

int RunTest(void* library, ResultFile& result)
{
    using Entry = void (*)(CString*);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "OnTest"));
    if (entry == nullptr)
        return 3;
    CString text = "previous";
    entry(&text);
    result.put("text", text.str());
    return 0;
}

// Both names of each entry, and whether they lead to the same code.
int RunExports(void* library, ResultFile& result)
{
    const char* names[][2] = {
        {"OnWebCam", "_Z8OnWebCamP12CNoctilogDlg"},
        {"OnScanUSB", "_Z9OnScanUSBP10ScanUSBDlg"},
        {"OnTest", "_Z6OnTestP7CString"},
    };
    for (auto& pair : names) {
        void* plain = dlsym(library, pair[0]);
        void* decorated = dlsym(library, pair[1]);
        const char* state = plain == nullptr       ? "missing"
                            : decorated == nullptr ? "no decorated name"
                            : plain == decorated   ? "same code"
                                                   : "different code";
        result.put(pair[0], state);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <library> <result file> webcam|scan|test|exports\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    RecordingPrompter prompter;
    SetPrompter(&prompter);

    ResultFile result(argv[2]);
    if (!result.ok())
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 3;
    }
    const std::string command = argv[3];
    int status = 2;
    if (command == "webcam")
        status = RunWebCam(library, result, prompter);
    else if (command == "scan")
        status = RunScan(library, result, prompter);
    else if (command == "test")
        status = RunTest(library, result);
    else if (command == "exports")
        status = RunExports(library, result);
    // The library stays loaded: libusb 0.1 keeps its bus lists until the process
    // ends and has no call to free them, so unloading it would leave them
    // unreachable and the leak checker would report them.
    SetPrompter(nullptr);
    return status;
}
