/*
 * Builds the file fixtures the tests place where the program looks for its lists. ScopedWorkDir
 * moves the process into a temporary folder. The byte helpers read and write whole files there.
 * ScopedSpecialFile puts a folder, a named pipe or a device link at a path and removes it again.
 * For the pipe, a writer thread blocks until some reader opens it, and the destructor opens the
 * pipe itself so that this thread can always be joined.
 */
#include "tests/support/TestFiles.h"

#include <QDir>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

ScopedWorkDir::ScopedWorkDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }

// m_dir is destroyed only after this body runs, so the process leaves the folder before the folder
// is removed.
ScopedWorkDir::~ScopedWorkDir() { QDir::setCurrent(m_previous); }

CString ScopedWorkDir::file(const char* name) const
{
    return CString::FromQString(QDir(m_dir.path()).filePath(QString::fromLatin1(name)));
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A path that cannot be opened is silently left unwritten.
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool writeSparseFile(const std::string& path, long long size, const std::string& head)
{
    writeBytes(path, head);
    // truncate extends the file with a hole, or cuts the head when size is smaller. Only the
    // truncation's success is reported.
    return ::truncate(path.c_str(), off_t(size)) == 0;
}

const char* describe(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Folder: return "a folder";
    case SpecialFile::PipeWithWriter: return "a named pipe with a waiting writer";
    case SpecialFile::DeviceThatEnds: return "a link to /dev/null";
    case SpecialFile::EndlessDevice: return "a link to /dev/zero";
    }
    return "?";
}

ScopedSpecialFile::ScopedSpecialFile(std::string path, SpecialFile kind, std::string line)
    : m_path(std::move(path)),
      m_kind(kind)
{
    switch (kind) {
    // A path that already exists makes mkdir, mkfifo or symlink fail, leaving made() false.
    case SpecialFile::Folder: m_made = ::mkdir(m_path.c_str(), 0700) == 0; break;
    case SpecialFile::DeviceThatEnds: m_made = ::symlink("/dev/null", m_path.c_str()) == 0; break;
    case SpecialFile::EndlessDevice: m_made = ::symlink("/dev/zero", m_path.c_str()) == 0; break;
    case SpecialFile::PipeWithWriter:
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        if (m_made) {
            // The thread works on its own copies of the path and the line.
            m_writer = std::thread([path = m_path, line] {
                // A reader that refuses the pipe may close it before the line
                // is written: the write then fails with EPIPE instead of
                // ending the test's process (the signal is this thread's, held
                // back, and dropped when it ends).
                sigset_t pipeSignal;
                sigemptyset(&pipeSignal);
                sigaddset(&pipeSignal, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
                // Opening a FIFO for writing blocks until the FIFO has a reader.
                const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC); // waits for a reader
                if (fd < 0)
                    return;
                [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
                ::close(fd);
            });
        }
        break;
    }
}

ScopedSpecialFile::~ScopedSpecialFile()
{
    if (m_writer.joinable()) {
        // A reader of our own lets the writer go if nothing else read the pipe.
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
    }
    if (m_kind == SpecialFile::Folder)
        ::rmdir(m_path.c_str());
    else
        ::unlink(m_path.c_str());
}
