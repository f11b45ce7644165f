// Where the capture readers take their bytes from: a regular file, read at
// the offsets a reader asks for and nowhere else (a capture of 4 GiB costs what
// a small one does), or bytes in memory (the fuzz targets).
#pragma once

#include "platform/core/String.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CaptureBytes {
public:
    virtual ~CaptureBytes() = default;
    virtual std::uint64_t size() const = 0;
    // Reads count bytes at offset; false when they do not all lie in the file
    // or cannot be read.
    virtual bool read(std::uint64_t offset, void* into, std::size_t count) const = 0;
};

class MemoryBytes final : public CaptureBytes {
public:
    explicit MemoryBytes(std::string_view bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    bool read(std::uint64_t offset, void* into, std::size_t count) const override;

private:
    std::string_view m_bytes;
};

// A regular file opened for reading. A pipe would hold the program until
// something writes into it and a device may never end, so anything else is
// refused: looked at before opening, opened without waiting, and looked at
// again once open, in case it was swapped in between.
class RegularFile final : public CaptureBytes {
public:
    RegularFile() = default;
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False when the path names nothing, something other than a regular file,
    // or a file that cannot be opened for reading.
    bool open(const std::string& nativePath);
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, void* into, std::size_t count) const override;

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// The whole content of a regular file of at most maxSize bytes; none when it
// cannot be opened or read, is no regular file, or is larger.
std::optional<std::string> ReadSmallRegularFile(const std::string& nativePath, std::uint64_t maxSize);

// A path of the program (Windows-1252 text) as the file system spells it.
std::string NativeCapturePath(const CString& path);

// How reading one header went.
enum class HeaderStatus {
    Read,
    OtherFormat, // the file does not begin as this format does
    CutShort,    // it does, but ends before its header does
    Unreadable,  // reading the file failed
};
