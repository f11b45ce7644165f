/*
 * Tries each capture format in turn on one opened file and turns the header's status into the
 * program's capture status. SER is tried first, and the file is read as AVI only when it does not
 * begin as SER. A SER file that is cut short is therefore reported as not a capture and never
 * tried as AVI. The settings file is looked for only once a header was read, and only after the
 * capture file is closed.
 */
#include "formats/capture/CaptureReader.h"

#include "formats/capture/AviHeader.h"
#include "formats/capture/FactText.h"
#include "formats/capture/SerHeader.h"
#include "formats/capture/SettingsFiles.h"

namespace {

CaptureReading failed(CaptureStatus status)
{
    CaptureReading reading;
    reading.status = status;
    return reading;
}

// A file of another format and a header that is cut short both come back to the caller as
// NotACapture.
CaptureStatus statusOf(HeaderStatus status)
{
    switch (status) {
    case HeaderStatus::Read: return CaptureStatus::Read;
    case HeaderStatus::Unreadable: return CaptureStatus::Unreadable;
    case HeaderStatus::OtherFormat:
    case HeaderStatus::CutShort: break;
    }
    return CaptureStatus::NotACapture;
}

} // namespace

CaptureReading ReadCaptureHeader(const CaptureBytes& file)
{
    SerReading ser = ReadSerFile(file);
    // Every SER outcome other than OtherFormat is final: the file began as SER, so AVI is not
    // tried.
    if (ser.status != HeaderStatus::OtherFormat) {
        CaptureReading reading = failed(statusOf(ser.status));
        if (ser.status == HeaderStatus::Read)
            reading.facts.ser = std::move(ser.facts);
        return reading;
    }
    AviReading avi = ReadAviFile(file);
    CaptureReading reading = failed(statusOf(avi.status));
    if (avi.status == HeaderStatus::Read)
        reading.facts.avi = std::move(avi.facts);
    return reading;
}

CaptureReading ReadCapture(const CString& path)
{
    if (TrimBlanks(path.view()).empty())
        return failed(CaptureStatus::NoPath);
    const std::string nativePath = NativeCapturePath(path);
    CaptureReading reading;
    {
        RegularFile file;
        if (!file.open(nativePath))
            return failed(CaptureStatus::Unreadable);
        reading = ReadCaptureHeader(file);
    }
    if (reading.status == CaptureStatus::Read)
        reading.facts.settings = ReadSettingsBeside(nativePath);
    return reading;
}
