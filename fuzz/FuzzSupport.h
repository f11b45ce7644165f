// What the fuzz targets share: a scratch folder for the files they write, the
// text-mode reading rule written out plainly, and a check that stops the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A failed check is a finding: it is reported and the run stops, so that
// libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            FuzzCheckFailed(__FILE__, __LINE__, #condition, what);                                                     \
    } while (false)

[[noreturn]] void FuzzCheckFailed(const char* file, int line, const char* condition, const std::string& what);

// The input as bytes.
inline std::string_view BytesOf(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A path in this process's scratch folder (on a memory file system when there
// is one), removed when the process ends.
std::string ScratchPath(const char* name);
void WriteScratch(const std::string& path, std::string_view bytes);
std::string ReadScratch(const std::string& path);
// Every name in the scratch folder, to see that no temporary file stayed.
std::vector<std::string> ScratchEntries();

// What text-mode reading delivers for these bytes: the bytes up to the first
// 1A, each CR LF as LF.
std::string TextModeDecoded(std::string_view bytes);

// The text cut into lines, each with its LF but the last, which has none
// (and is left out when empty).
std::vector<std::string> LinesOf(std::string_view text);

// Bytes shown with C escapes, for a report.
std::string Shown(std::string_view bytes);
