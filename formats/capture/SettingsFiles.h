// The settings files capture programs write beside a capture DIR/NAME.EXT:
//   DIR/NAME.txt                 FireCapture ("Key=Value") or oaCapture ("Label: value"),
//                                told apart by their first line;
//   DIR/NAME.CameraSettings.txt  SharpCap: the camera's name in brackets, then "Key=Value".
// Keys are matched exactly (case included) after trimming blanks; an unknown
// key, or a line that does not parse, is passed over.
#pragma once

#include "formats/capture/CaptureFacts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A larger file is no settings file.
inline constexpr std::uint64_t kLargestSettingsFile = 1024 * 1024;

// Each reads one file's bytes; none when the first line is not its kind's.
std::optional<SettingsFacts> ParseFireCaptureSettings(std::string_view bytes);
std::optional<SettingsFacts> ParseSharpCapSettings(std::string_view bytes);
std::optional<SettingsFacts> ParseOaCaptureSettings(std::string_view bytes);

// Where a capture's settings file may be, in the order they are tried: NAME.txt,
// then NAME.CameraSettings.txt, NAME being the capture's file name without its
// last extension.
struct SettingsFileCandidate {
    std::string nativePath;
    bool sharpCap; // NAME.CameraSettings.txt
};
std::vector<SettingsFileCandidate> SettingsFilesBeside(const std::string& nativeCapturePath);

// The first of them that is a regular file of at most kLargestSettingsFile
// bytes, can be read, and is of a kind its name allows; none when there is none.
std::optional<SettingsFacts> ReadSettingsBeside(const std::string& nativeCapturePath);
