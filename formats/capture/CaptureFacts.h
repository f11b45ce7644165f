// What a capture's own files tell: the header of its SER or AVI file and the
// settings file its capture program wrote beside it, each fact as the file
// gives it. No file holds every fact, so each one is optional; which of them
// fills which field of the observation form is the form's business.
#pragma once

#include "platform/core/String.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <optional>

// A date and time of day as a clock showed them, in no particular zone, to the
// millisecond.
struct ClockTime {
    QDate date;
    QTime time;
    friend bool operator==(const ClockTime& a, const ClockTime& b) { return a.date == b.date && a.time == b.time; }
};

// An exact quantity: numerator / denominator, the denominator above zero.
// Rates and times are kept this way so that rounding them for the form gives
// what the decimal text in the file says, never a binary approximation.
struct Ratio {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};
// The nearest integer, halves away from zero.
std::int64_t RoundedRatio(const Ratio& value);
// value × factor, to the nearest integer, halves away from zero.
std::int64_t RoundedTimes(const Ratio& value, std::int64_t factor);
// The value in tenths, rounded to the nearest, halves away from zero.
std::int64_t RoundedTenths(const Ratio& value);
bool SameValue(const Ratio& a, const Ratio& b);

// 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian), the unit of the
// SER file's times.
using SerTicks = std::int64_t;

// The SER file's header (178 bytes) and, when the file is complete, the first
// and last time stamp of its trailer. Numbers that cannot be what they stand
// for (a width of 0, a frame count of 0 or below) are left out.
struct SerFacts {
    std::optional<std::int32_t> colourId;
    std::optional<CString> colour; // "mono", "RGGB"..., "RGB", "BGR"
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    std::optional<std::int32_t> pixelDepth; // bits per sample of one plane
    std::optional<std::int32_t> frameCount;
    std::optional<CString> observer;
    std::optional<CString> instrument; // the camera
    std::optional<CString> telescope;
    std::optional<SerTicks> localStart; // DateTime, in the capturing computer's local time
    std::optional<SerTicks> utcStart;   // DateTime_UTC
    std::optional<SerTicks> firstStamp; // the trailer's first and last UTC stamps
    std::optional<SerTicks> lastStamp;
};

// The AVI file's main header, its first video stream's header, its OpenDML
// header and its digitising date; a count or a size of 0 is none.
struct AviFacts {
    std::optional<std::uint32_t> microSecondsPerFrame; // avih
    std::optional<std::uint32_t> totalFrames;          // avih: the first segment only in a file over 1 GiB
    std::optional<std::uint32_t> width;                // avih
    std::optional<std::uint32_t> height;               // avih
    std::optional<Ratio> streamRate;                   // the first video stream's rate / scale, frames per second
    std::optional<std::uint32_t> allFrames;            // odml/dmlh: every segment's frames
    std::optional<ClockTime> digitized;                // IDIT, local time
};

enum class SettingsKind { FireCapture, SharpCap, OaCapture };

// One settings file beside the capture. Texts are Windows-1252, what it cannot
// hold being "?", without control characters.
struct SettingsFacts {
    SettingsKind kind = SettingsKind::FireCapture;
    CString program; // "FireCapture v2.7", "SharpCap 4.0.9", "oaCapture 1.9.0"
    std::optional<CString> camera;
    std::optional<CString> telescope;
    std::optional<CString> filter;
    std::optional<CString> target; // oaCapture's Target, FireCapture's Profile
    std::optional<ClockTime> localStart;
    std::optional<QDateTime> utcStart; // a UTC date and time
    std::optional<ClockTime> localMid;
    std::optional<QTime> utcMid; // the time of day, UTC
    std::optional<std::int64_t> frames;
    std::optional<Ratio> framesPerSecond; // the average rate
    std::optional<Ratio> duration;        // seconds
    std::optional<Ratio> exposure;        // seconds
    std::optional<std::int64_t> rawGain;
    std::optional<int> gainPercent;
    std::optional<Ratio> sensorTemperature; // degrees Celsius
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    std::optional<std::int32_t> bitDepth;
    std::optional<CString> colour;       // named as the SER colours are
    std::optional<int> utcOffsetMinutes; // SharpCap's TimeZone
};

// Everything read for one capture: the header of its SER or AVI file (exactly
// one of the two) and its settings file when one was found.
struct CaptureFacts {
    std::optional<SerFacts> ser;
    std::optional<AviFacts> avi;
    std::optional<SettingsFacts> settings;
};
