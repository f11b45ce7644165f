// What the capture fuzz targets share: the checks every reading of a capture
// must pass, whatever bytes its files hold.
#pragma once

#include "formats/capture/CaptureFacts.h"

#include <string>
#include <string_view>

// Every text fact is one line of Windows-1252 text with something in it.
void CheckFactTexts(const CaptureFacts& facts, const std::string& what);

// What the form takes from the facts: values within their fields' ranges,
// texts of one line, a shutter speed "1/N" or "N s", and one "Capture : " line
// that a second reading replaces instead of adding.
void CheckFormValues(const CaptureFacts& facts, const std::string& what);

// The facts written out, to compare two readings.
std::string Described(const CaptureFacts& facts);

// One settings file's bytes: read as its kind when its first line says so
// (and only then), with facts that pass the checks above, and the same facts
// when it lies beside a capture under its kind's name.
void FuzzSettingsFile(std::string_view bytes, SettingsKind kind);
