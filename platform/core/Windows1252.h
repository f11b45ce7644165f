// Conversion between Windows-1252 bytes and Qt's Unicode strings.
//
// All 256 byte values convert both ways: the five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) map to the control characters of the same
// value, so any file read and shown comes back unchanged.
#pragma once

#include "platform/core/Types.h"

#include <QString>
#include <string>

namespace cp1252 {

PLATFORM_API QString toUnicode(const std::string& bytes);
PLATFORM_API std::string fromUnicode(const QString& text);

// True when every character of text has a Windows-1252 byte.
PLATFORM_API bool canEncode(const QString& text);
PLATFORM_API bool canEncode(QChar c);

} // namespace cp1252
