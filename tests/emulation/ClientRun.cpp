/*
 * Runs the test client in a child process under the preload library and collects its exit status,
 * its stderr and the key/value results it writes to a file in its work folder. Each result line
 * holds a key and a hex-encoded value; values reported more than once under one key are joined
 * with "|". Folders made by MakeWorkDir are removed when the process exits.
 */
#include "tests/emulation/ClientRun.h"

#include <glib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::string Unhex(const std::string& hex)
{
    std::string text;
    // Reads two hex digits per character; a trailing odd digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        text += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

// Libraries preloaded into the client: umockdev's, after the sanitizer runtime
// when the build uses one (set by the test's definition).
std::string Preload()
{
    const char* preload = std::getenv("SENSORA_CLIENT_PRELOAD");
    // An empty variable counts as unset.
    return preload != nullptr && *preload != '\0' ? preload : "libumockdev-preload.so.0";
}

struct WorkDirs {
    // Runs as g_workDirs is destroyed at process exit, removing every folder MakeWorkDir made.
    ~WorkDirs()
    {
        std::error_code ignored;
        for (const std::string& dir : dirs)
            std::filesystem::remove_all(dir, ignored);
    }
    std::vector<std::string> dirs;
};
WorkDirs g_workDirs;

} // namespace

std::string ClientRun::text(const std::string& key) const
{
    auto found = values.find(key);
    // A missing key gives placeholder text rather than throwing, so a failed comparison shows
    // which key was absent.
    return found == values.end() ? std::string("<missing " + key + ">") : found->second;
}

long ClientRun::number(const std::string& key) const
{
    auto found = values.find(key);
    if (found == values.end())
        throw std::runtime_error("the client reported no " + key + "; its stderr: " + clientStderr);
    // For a joined value such as "3|4", std::stol reads only the leading 3.
    return std::stol(found->second);
}

std::string MakeWorkDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sensora-client-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, hence data().
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a work directory");
    g_workDirs.dirs.push_back(pattern);
    return pattern;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

ClientRun RunClient(const std::string& command, const ClientSetup& setup)
{
    // A folder the caller supplies is not added to g_workDirs, so it is not removed here.
    const std::string workDir = setup.workDir.empty() ? MakeWorkDir() : setup.workDir;
    const std::string resultPath = workDir + "/.client-result";

    gchar** environment = g_get_environ();
    environment = g_environ_setenv(environment, "LD_PRELOAD", Preload().c_str(), TRUE);
    environment = g_environ_setenv(environment, "QT_QPA_PLATFORM", "offscreen", TRUE);
    // Unset when not asked for, so a WCT_DEVICE inherited from the test's own environment cannot
    // reach the client.
    if (setup.wctDevice)
        environment = g_environ_setenv(environment, "WCT_DEVICE", setup.wctDevice->c_str(), TRUE);
    else
        environment = g_environ_unsetenv(environment, "WCT_DEVICE");

    const std::string library = setup.library.empty() ? std::string(SENSORA_LIBRARY) : setup.library;
    const gchar* argv[] = {SENSORA_CLIENT, library.c_str(), resultPath.c_str(), command.c_str(), nullptr};
    gchar* childStderr = nullptr;
    gint waitStatus = 0;
    GError* error = nullptr;
    const gboolean spawned = g_spawn_sync(workDir.c_str(), const_cast<gchar**>(argv), environment, G_SPAWN_DEFAULT,
                                          nullptr, nullptr, nullptr, &childStderr, &waitStatus, &error);
    g_strfreev(environment);
    if (!spawned) {
        std::string message = error->message;
        g_clear_error(&error);
        throw std::runtime_error("cannot start the client: " + message);
    }

    ClientRun run;
    run.clientStderr = childStderr != nullptr ? childStderr : "";
    g_free(childStderr);
    // 0 on success, else the exit code, or 128 plus the signal number as a shell reports it:
    // SIGSEGV (11) gives 139.
    run.exitStatus = g_spawn_check_wait_status(waitStatus, nullptr)
                         ? 0
                         : (WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus));

    // If the client wrote no file, the stream fails and values stays empty.
    std::ifstream result(resultPath);
    std::string line;
    while (std::getline(result, line)) {
        std::istringstream fields(line);
        std::string key, hex;
        fields >> key >> hex;
        const std::string value = Unhex(hex);
        auto [slot, inserted] = run.values.emplace(key, value);
        if (!inserted)
            slot->second += "|" + value;
    }
    // Removed so that a later run in the same folder cannot read these results.
    std::remove(resultPath.c_str());
    return run;
}
