// The webcam list file "ListeWebCam.txt": one record per line, a mark ("*" for
// the default camera, a space for the others) directly followed by the label,
// then "#", the vendor id, "#" and the product id.
//
// No user interface here: the webcam list dialog and the camera library both
// read the file through this code, so they always agree on it.
#pragma once

#include "platform/core/String.h"

#include <vector>

// The file's bare name, resolved against the process's current directory (not
// "webcam.txt", the program's list of webcam names for the form).
inline constexpr const char* kWebcamIdListFile = "ListeWebCam.txt";

// The separator of a record's fields.
inline constexpr char kWebcamFieldSeparator = '#';

// The longest label, vendor id and product id together that a new record may
// have: it keeps the record within 1022 characters, which a reader with a
// 1024-character line buffer (earlier versions of the program and of the camera
// library) still takes as one record; lines of any length are read whole now.
inline constexpr int kMaxWebcamTextLength = 1019;

struct WebcamEntry {
    CString mark;
    CString label;
    CString vendorId;
    CString productId;
};

// Cuts one line, given without its line end, into a record: the mark is the
// first character, the label runs up to the first "#", the vendor id lies
// between the first and the last "#", the product id follows the last "#".
WebcamEntry CutWebcamLine(const CString& line);

// The line written for one record, "\n" included; every field is written whole,
// however long. A record whose mark is "#" (a line that began with "#") is
// written as it was read, the mark being its first separator.
CString WebcamLine(const WebcamEntry& entry);

// Reads the records in file order. Returns false (and leaves entries empty) when
// the file cannot be opened or is no plain file (a folder, a pipe, a device),
// which is never waited for, or is larger than kLargestListFile (ListFiles.h),
// which is not read. A read error ends the reading as the end of the file does.
// Lines holding only a line end are skipped; a line of any length is one record.
bool ReadWebcamList(std::vector<WebcamEntry>& entries, const char* path = kWebcamIdListFile);

// Creates or truncates the file and writes one line per record. Returns false
// when the file cannot be written, or is no plain file (a device, a link to
// one), where the list would be lost; the previous content is then kept.
bool WriteWebcamList(const std::vector<WebcamEntry>& entries, const char* path = kWebcamIdListFile);

// Index of the default record (the last one marked "*"), or -1.
int FindDefaultWebcam(const std::vector<WebcamEntry>& entries);

// Why a new record typed by the user cannot be added, checked in this order.
enum class WebcamRecordFault {
    None,
    EmptyField,     // a field with no character at all (spaces count as filled)
    HoldsSeparator, // a field holding "#" could not be read back as typed
    TooLong,        // more than kMaxWebcamTextLength characters together
};
WebcamRecordFault CheckNewWebcamRecord(const CString& label, const CString& vendorId, const CString& productId);

// Reads "vendor,product" as two hexadecimal numbers, scanned with "%x,%x".
// Assigns what scans and returns how many ids did (0 to 2).
int ScanHexIdPair(const char* text, unsigned int& vendorId, unsigned int& productId);

// Reads the record's ids: its vendor id, ",", its product id, as ScanHexIdPair.
// Assigns what scans and returns how many ids did (0 to 2).
int ScanWebcamIds(const WebcamEntry& entry, unsigned int& vendorId, unsigned int& productId);
