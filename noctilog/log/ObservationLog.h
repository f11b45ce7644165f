// The observation log: the text of one entry and the writing of it.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/String.h"

#include <functional>

// What one capture's entry is made of: the observation form's 29 values, in the
// form's order, with its initial values.
struct ObservationValues {
    COleDateTime time; // only the time of day is written
    COleDateTime date; // only the calendar date is written
    CString seeing;
    CString wind;
    CString telescope;
    CString filter;
    CString eyepiece;
    CString webcam;
    CString barlow;
    int brightness = 50;
    BOOL blackAndWhite = FALSE;
    int contrast = 50;
    int gain = 50; // negative: the camera's automatic gain
    int saturation = 50;
    CString shutterSpeed;
    int framesPerSecond = 10;
    CString reducer;
    BOOL diagonal = FALSE;
    CString comment; // line breaks as CR LF
    int gamma = 50;
    CString aviFile;
    CString saveFile; // where the entry goes; not part of it
    CString clouds;
    CString title;
    CString turbulence;
    int temperature = 0;
    int humidity = 0;
    CString whiteBalance;
    int sharpness = 0;
};

// The entry for these values, with LF line ends, ending with the comment.
CString FormatObservationEntry(const ObservationValues& values);

enum class SaveResult {
    Saved,
    NoPath,     // "Sauver sous" is empty or blank
    NotAFile,   // the path names a folder, a pipe, a device...
    Declined,   // the file exists and the user kept it
    CannotOpen, // the file cannot be created or replaced
    WriteFailed // writing failed; the previous file is left as it was
};

// Writes the entry as the whole content of the file at path, in text mode (each
// LF as CR LF). A path of blanks only counts as none, and a path that names
// something other than a plain file is refused before anything is asked or
// opened. When the file exists, askReplace is asked the question text and the
// file is replaced only when it answers true. The previous file stays intact
// until the new entry is completely written.
SaveResult SaveObservationEntry(const CString& path, const CString& entry,
                                const std::function<bool(const CString& question)>& askReplace);
