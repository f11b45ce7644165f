/*
 * Gives every fuzz target one scratch folder per process and the helpers that derive expected
 * results and reports. The folder is made on the first call that needs it. It goes under /dev/shm
 * when that directory exists, else under the system temp directory, and is removed with its
 * contents at normal exit. WriteScratch, ReadScratch and ScratchEntries work only inside it.
 * TextModeDecoded and LinesOf model text-mode reading, Shown escapes bytes for reports, and
 * FuzzCheckFailed reports a finding and aborts.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

std::string makeScratchFolder()
{
    std::error_code error;
    // The error_code overload means a missing or unreadable /dev/shm throws nothing; it just
    // selects the temp directory.
    const bool memory = std::filesystem::is_directory("/dev/shm", error);
    std::string pattern =
        (memory ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) + "/noctilog-fuzz-XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so it gets the string's own buffer. Without
    // the folder no target can run, so failure aborts.
    if (!mkdtemp(pattern.data())) {
        std::perror("noctilog fuzz: scratch folder");
        std::abort();
    }
    // atexit takes a plain function pointer, so the lambda cannot capture; it reaches the path
    // through this static.
    static std::string folder;
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return pattern;
}

const std::string& scratchFolder()
{
    // The function-local static runs makeScratchFolder once per process, so one folder is made and
    // one cleanup is registered.
    static const std::string folder = makeScratchFolder();
    return folder;
}

} // namespace

void FuzzCheckFailed(const char* file, int line, const char* condition, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, condition, what.c_str());
    // The run aborts rather than returning, so libFuzzer treats the input as a crash and keeps it.
    std::abort();
}

std::string ScratchPath(const char* name) { return scratchFolder() + "/" + name; }

void WriteScratch(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // good() is false if either the open or the write failed.
    FUZZ_CHECK(out.good(), "cannot write the scratch file " + path);
}

std::string ReadScratch(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, with no check.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchEntries()
{
    std::vector<std::string> names;
    // Only bare file names are collected, not full paths.
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder()))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string TextModeDecoded(std::string_view bytes)
{
    std::string text;
    // Reading stops at the first 1A byte; for example "a\r\nb\x1Ac" decodes to "a\nb".
    for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
        // A lone CR, or a CR as the last byte, is kept as it is.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF that follows stands for both
        text.push_back(bytes[i]);
    }
    return text;
}

std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        // For "a\nb" this gives "a\n" then "b"; for "a\n" it gives only "a\n", with no empty last
        // line.
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Shown(std::string_view bytes)
{
    std::string shown = "\"";
    for (unsigned char c : bytes) {
        // Backslash and quote are escaped so that the quoted report stays unambiguous.
        if (c == '\\' || c == '"') {
            shown += '\\';
            shown += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            shown += char(c);
        } else {
            char escape[8];
            // Eight bytes hold the five characters of \xHH plus the NUL.
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            shown += escape;
        }
    }
    return shown + "\"";
}
