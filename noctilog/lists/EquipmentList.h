// The equipment lists: one value per line, a "*" in front of the default value.
#pragma once

#include "platform/core/String.h"

#include <vector>

// The four list files and their place on the observation form. The webcam names
// offered here are not the webcam list of ids (kWebcamIdListFile).
inline constexpr const char* kTelescopeListFile = "telescope.txt";
inline constexpr const char* kEyepieceListFile = "oculaire.txt";
inline constexpr const char* kWebcamListFile = "webcam.txt";
inline constexpr const char* kFilterListFile = "filtre.txt";

struct EquipmentList {
    std::vector<CString> values; // in file order
    CString defaultValue;        // the last marked value, "" when none
};

// Reads a list file in text mode. A line is what reading delivers up to and
// including its LF, or the rest of the file, however long it is; a leading "*"
// marks the default; the LF and one CR before it are not part of the value.
// Returns false when the file cannot be opened or is no plain file (a folder, a
// pipe, a device), which is never waited for, or is larger than
// kLargestListFile (formats/ListFiles.h), which is not read.
bool ReadEquipmentList(const char* fileName, EquipmentList& list);
