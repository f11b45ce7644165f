// Reading one capture: its SER or AVI file's header and the settings file its
// capture program wrote beside it. Nothing is ever written, and only regular
// files are opened, never waited for: a folder, a pipe or a device is no capture.
#pragma once

#include "formats/capture/CaptureBytes.h"
#include "formats/capture/CaptureFacts.h"

#include "platform/core/String.h"

enum class CaptureStatus {
    Read,
    NoPath,      // the path is empty or blank
    Unreadable,  // missing, unreadable, a folder, a pipe, a device
    NotACapture, // neither SER nor AVI, or its header is cut short
};

struct CaptureReading {
    CaptureStatus status = CaptureStatus::NoPath;
    CaptureFacts facts; // when Read
};

// The header of a SER or AVI file: Read with facts.ser or facts.avi, or why not.
CaptureReading ReadCaptureHeader(const CaptureBytes& file);

// The capture at path (Windows-1252 text, as the form holds it), and its
// settings file when one is found and readable (one that is not is passed over).
CaptureReading ReadCapture(const CString& path);
