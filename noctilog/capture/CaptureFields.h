// What a capture's files give the observation form ("Lire la capture"): which
// fact fills which field, and the comment's "Capture : " line for the facts no
// field holds. No window here: the form applies the result field by field.
#pragma once

#include "formats/capture/CaptureFacts.h"
#include "formats/capture/CaptureReader.h"
#include "noctilog/log/ObservationLog.h"

#include <optional>
#include <vector>

// The fields a reading changes, each named as its member of ObservationValues
// and present only when the files gave it a value; every other field keeps
// what the user typed.
struct CaptureFormValues {
    std::optional<COleDateTime> time; // the start of the capture, local time
    std::optional<COleDateTime> date;
    std::optional<CString> telescope;
    std::optional<CString> filter;
    std::optional<CString> webcam;
    std::optional<int> gain; // percent
    std::optional<CString> shutterSpeed;
    std::optional<int> framesPerSecond;
    std::optional<CString> comment; // the whole comment, its "Capture : " line put in
    std::optional<CString> title;   // only for a form whose title is empty

    bool empty() const;
};

// The fields the facts fill for a form holding these values.
CaptureFormValues CaptureFormValuesOf(const CaptureFacts& facts, const ObservationValues& form);

// Puts the values into the form's values (what the form does with its controls,
// done on the values alone). Gives the fields it changed, in the order the form
// shows them.
std::vector<const FormField*> ApplyCaptureFormValues(const CaptureFormValues& values, ObservationValues& form);

// The start of the capture in the computer's local time, from the first source
// that gives one: the settings file's local start, the SER file's DateTime, its
// DateTime_UTC or the settings file's UTC start turned into local time, the AVI
// file's IDIT date. Only a date the form's date field takes counts.
std::optional<COleDateTime> CaptureStartOf(const CaptureFacts& facts);

// Frames per second, rounded, from the first source that gives one within the
// range the form's field accepts (its row of the field table): the settings file's average, frames ÷ duration,
// the SER trailer's stamps, the AVI stream's rate / scale, the AVI main
// header's microseconds per frame.
std::optional<int> FramesPerSecondOf(const CaptureFacts& facts);

// An exposure time as the shutter speed field writes it: "1/N" below one second
// (N the nearest integer to 1 / exposure), "N s" from one second up; none for
// no time at all.
std::optional<CString> ShutterSpeedOf(const Ratio& exposureSeconds);

// "Capture : " and the facts that have no field, joined by ", "; empty when
// there is none.
CString CaptureNoteLine(const CaptureFacts& facts);

// The comment with the line put in: in place of its first line that begins
// with "Capture : ", else after its last line. Line breaks are CR LF.
CString CommentWithCaptureNote(const CString& comment, const CString& line);

// What the form says when a capture cannot be read; nothing for Read.
CString CaptureFailureMessage(CaptureStatus status, const CString& path);
