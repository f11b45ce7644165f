// The logs under the working folder: every file of the folder and its
// sub-folders read back as an entry, the files that are none passed over.
#pragma once

#include "noctilog/log/ObservationLog.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One observation log found under the working folder.
struct LogbookRecord {
    ObservationValues values; // saveFile empty: the path is below
    QString path;             // relative to the working folder, "/" between names
};

// How far a folder reading goes.
inline constexpr int kLogbookFolderDepth = 8;             // sub-folders below the working folder
inline constexpr long long kLogbookMaxFileSize = 1 << 20; // larger files are no log

// Called now and then while a folder is read, with the number of files looked
// at so far; returning false stops the reading (what was found is returned).
using LogbookProgress = std::function<bool(int filesSeen)>;

// Every log under folder and its sub-folders, sorted by path. Symbolic links
// are not followed; sub-folders deeper than kLogbookFolderDepth are not read,
// nor those that cannot be opened; anything but a plain file (a pipe, a device,
// a socket) and plain files over kLogbookMaxFileSize are passed over without
// being read; every other file is read once and kept when it parses as one
// entry (ParseObservationEntry). Nothing waits on a file and nothing is shown.
std::vector<LogbookRecord> ReadLogFolder(const QString& folder, const LogbookProgress& progress = {});

// The one log at relativePath under folder, read by the same rules (a link or
// a special file is none), or nothing.
std::optional<LogbookRecord> ReadLogFile(const QString& folder, const QString& relativePath);

// The path of a file relative to folder, "/" between names, when the file is
// in folder or below it; else "". Links are resolved on both sides, so the
// same file is named the same way however it was reached.
QString PathInFolder(const QString& folder, const QString& file);
