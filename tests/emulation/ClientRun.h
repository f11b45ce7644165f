// Runs the client (the library loaded as Noctilog loads it) on the
// emulated bus and reads back what it reported.
#pragma once

#include <map>
#include <optional>
#include <string>

struct ClientRun {
    int exitStatus = -1;
    std::string clientStderr;                  // everything the client wrote outside the call
    std::map<std::string, std::string> values; // the result file; repeated keys are joined with "|"

    std::string text(const std::string& key) const;
    long number(const std::string& key) const;
};

struct ClientSetup {
    // Current directory of the client; a fresh empty directory when empty.
    std::string workDir;
    // WCT_DEVICE for the client; unset when none.
    std::optional<std::string> wctDevice;
    // The camera library the client loads: the real one when empty.
    std::string library;
};

// A fresh empty directory, removed at the end of the test program.
std::string MakeWorkDir();

// Writes a file with exactly these bytes.
void WriteBytes(const std::string& path, const std::string& bytes);

// command: webcam, scan, test or exports.
ClientRun RunClient(const std::string& command, const ClientSetup& setup = {});
