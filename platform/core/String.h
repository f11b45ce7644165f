// CString: a text of single-byte Windows-1252 characters.
//
// The bytes are exactly what the files hold; Qt's Unicode strings appear only
// where a value enters or leaves a widget (toQString / FromQString).
//
// Storage follows the buffer rules callers rely on: GetBuffer(n) gives the string
// room of its own for at least n characters and leaves the text unchanged, and an
// assignment that fits copies into the existing room instead of reallocating.
//
// Lengths are ints: a text holds at most kMaxLength characters. What a longer
// source (a string_view, a sum) holds beyond that is not taken, so no length
// ever wraps round.
#pragma once

#include "platform/core/Types.h"

#include <QString>
#include <climits>
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

class PLATFORM_API CString {
public:
    // The room, its terminating zero included, still counts in an int.
    static constexpr int kMaxLength = INT_MAX - 1;

    CString();
    CString(const char* text);
    CString(const char* text, int length);
    CString(std::string_view text);
    explicit CString(char c, int count = 1);
    CString(const CString& other);
    // A moved-from string is empty.
    CString(CString&& other) noexcept;
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(std::string_view text);
    CString& operator=(char c);
    ~CString() = default;

    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    void Empty();

    const char* c_str() const { return m_buffer.data(); }
    operator const char*() const { return c_str(); }
    std::string str() const { return std::string(c_str(), size_t(m_length)); }
    std::string_view view() const { return std::string_view(c_str(), size_t(m_length)); }

    char GetAt(int index) const { return m_buffer[size_t(index)]; }
    char operator[](int index) const { return GetAt(index); }

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char c);

    // printf-style formatting into this string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Room for at least minLength characters (at most kMaxLength); the text is
    // unchanged. The caller may write into the buffer and then call ReleaseBuffer
    // to set the new length.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);
    int GetAllocLength() const { return int(m_buffer.size()) - 1; }

    // Replaces every occurrence of oldText by newText; returns the count.
    int Replace(const char* oldText, const char* newText);

    int Find(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char c) const;
    // Substrings; the positions are clamped to the text.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Widget boundary: Windows-1252 to and from Unicode.
    QString toQString() const;
    static CString FromQString(const QString& text);

    friend bool operator==(const CString& a, const CString& b) { return a.view() == b.view(); }
    friend bool operator==(const CString& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.view() < b.view(); }

private:
    void assign(const char* data, size_t length);
    void append(const char* data, size_t length);

    std::vector<char> m_buffer; // always holds m_length characters and a terminating zero
    int m_length = 0;
};

PLATFORM_API CString operator+(const CString& a, const CString& b);
PLATFORM_API CString operator+(const CString& a, const char* b);
PLATFORM_API CString operator+(const char* a, const CString& b);
PLATFORM_API CString operator+(const CString& a, char b);

// True when the text holds nothing but spaces and tabs (or nothing at all).
PLATFORM_API bool IsBlank(const CString& text);

// For test failure messages.
#include <ostream>
inline std::ostream& operator<<(std::ostream& out, const CString& s) { return out << s.view(); }
