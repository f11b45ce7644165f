/*
 * Implements CString over a vector of chars that always ends in a zero. Every setter goes through
 * assign, which copies into the existing room when the text fits, and every append goes through
 * append, which grows the room. Format measures with vsnprintf before writing, and the Unicode
 * conversions go through the Windows-1252 tables.
 */
#include "platform/core/String.h"

#include "platform/core/Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <strings.h>

// Even an empty string holds one zero byte, so c_str never returns null.
CString::CString() : m_buffer(1, '\0') {}

CString::CString(const char* text) : CString() { *this = text; }

// A negative length is taken as zero.
CString::CString(const char* text, int length) : CString() { assign(text, size_t(std::max(length, 0))); }

CString::CString(std::string_view text) : CString() { *this = text; }

CString::CString(char c, int count) : CString()
{
    // CString('x', -3) is empty; the count never exceeds kMaxLength.
    const int length = std::clamp(count, 0, kMaxLength);
    m_buffer.assign(size_t(length) + 1, c);
    m_buffer[size_t(length)] = '\0';
    m_length = length;
}

CString::CString(const CString& other) : CString() { assign(other.c_str(), size_t(other.m_length)); }

CString::CString(CString&& other) noexcept : m_buffer(std::move(other.m_buffer)), m_length(other.m_length)
{
    // The moved-from string gets a fresh one-byte buffer, so its zero terminator is still there.
    other.m_buffer.assign(1, '\0');
    other.m_length = 0;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this == &other)
        return *this;
    // Room that the text fits in is kept (the camera library writes into room
    // the program reserved); only a string without it takes the other's.
    if (m_buffer.size() > size_t(other.m_length)) {
        std::memcpy(m_buffer.data(), other.c_str(), size_t(other.m_length) + 1);
        m_length = other.m_length;
    } else {
        m_buffer.swap(other.m_buffer);
        std::swap(m_length, other.m_length);
    }
    return *this;
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        assign(other.c_str(), size_t(other.m_length));
    return *this;
}

CString& CString::operator=(const char* text)
{
    assign(text ? text : "", text ? std::strlen(text) : 0);
    return *this;
}

CString& CString::operator=(std::string_view text)
{
    assign(text.data(), text.size());
    return *this;
}

CString& CString::operator=(char c)
{
    assign(&c, 1);
    return *this;
}

void CString::assign(const char* data, size_t length)
{
    // Null data gives an empty text; the length is capped at kMaxLength.
    length = data ? std::min(length, size_t(kMaxLength)) : 0;
    // Room only ever grows here; a shorter text keeps the larger buffer.
    if (m_buffer.size() < length + 1) {
        // Not a piece of this text, which would fit: fresh room, then the copy.
        std::vector<char> room(length + 1);
        std::memcpy(room.data(), data, length);
        m_buffer.swap(room);
    } else if (length > 0) {
        // The source may live inside our own buffer (s = s.Mid(1)).
        std::memmove(m_buffer.data(), data, length);
    }
    m_buffer[length] = '\0';
    m_length = int(length);
}

// Appends in place: the room grows geometrically, so a text built piece by piece
// costs as much as its length.
void CString::append(const char* data, size_t length)
{
    // Capping keeps m_length within kMaxLength, so newLength fits in an int.
    length = std::min(length, size_t(kMaxLength - m_length));
    const size_t newLength = size_t(m_length) + length;
    if (m_buffer.size() < newLength + 1) {
        // The source may live inside our own buffer (s += s), which may move.
        const char* begin = m_buffer.data();
        // std::less gives a total order even for pointers into unrelated arrays, where a plain <
        // would not be defined.
        const bool ours =
            std::less_equal<const char*>()(begin, data) && std::less<const char*>()(data, begin + m_buffer.size());
        const size_t offset = ours ? size_t(data - begin) : 0;
        // The resize may reallocate, which is why the offset is taken first and data is re-pointed
        // into the new buffer.
        m_buffer.resize(newLength + 1);
        if (ours)
            data = m_buffer.data() + offset;
    }
    // memmove, because after s += s the source and the destination overlap.
    std::memmove(m_buffer.data() + m_length, data, length);
    m_buffer[newLength] = '\0';
    m_length = int(newLength);
}

void CString::Empty() { assign("", 0); }

CString& CString::operator+=(const CString& other)
{
    append(other.c_str(), size_t(other.m_length));
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        append(text, std::strlen(text));
    return *this;
}

CString& CString::operator+=(char c)
{
    append(&c, 1);
    return *this;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    va_list probe;
    va_copy(probe, args);
    // A null buffer makes vsnprintf return the length it would need; va_copy is used because args
    // can be consumed only once.
    const int needed = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    // A negative count signals a formatting error, and the text becomes empty.
    if (needed < 0) {
        Empty();
        return;
    }
    std::vector<char> out(size_t(needed) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    assign(out.data(), size_t(needed));
}

char* CString::GetBuffer(int minLength)
{
    minLength = std::min(minLength, kMaxLength);
    // The resize pads with zeros past the terminator, so the text stays as it was; zero or a
    // negative count leaves the room alone.
    if (minLength > 0 && m_buffer.size() < size_t(minLength) + 1)
        m_buffer.resize(size_t(minLength) + 1, '\0');
    return m_buffer.data();
}

void CString::ReleaseBuffer(int newLength)
{
    const int room = int(m_buffer.size()) - 1;
    if (newLength < 0)
        newLength = int(strnlen(m_buffer.data(), size_t(room)));
    m_length = std::min(newLength, room);
    m_buffer[size_t(m_length)] = '\0';
}

int CString::Replace(const char* oldText, const char* newText)
{
    const std::string_view from(oldText ? oldText : "");
    // An empty pattern would match at every position, so it changes nothing and counts 0.
    if (from.empty())
        return 0;
    const std::string_view to(newText ? newText : "");
    std::string result;
    int count = 0;
    const std::string_view text = view();
    size_t pos = 0;
    // The search resumes after each hit, so replaced text is never searched again: "aaa" with "aa"
    // replaced by "b" gives "ba" and a count of 1.
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        result.append(text.substr(pos, hit - pos)).append(to);
        ++count;
    }
    // Without a hit the buffer is left untouched.
    if (count) {
        result.append(text.substr(pos));
        assign(result.data(), result.size());
    }
    return count;
}

int CString::Find(char c, int start) const
{
    if (start < 0 || start >= m_length)
        return -1;
    const auto hit = view().find(c, size_t(start));
    return hit == std::string_view::npos ? -1 : int(hit);
}

int CString::Find(const char* text, int start) const
{
    // Unlike the character search, a start equal to the length is allowed, so an empty pattern is
    // found at the end.
    if (start < 0 || start > m_length)
        return -1;
    const auto hit = view().find(text, size_t(start));
    return hit == std::string_view::npos ? -1 : int(hit);
}

int CString::ReverseFind(char c) const
{
    const auto hit = view().rfind(c);
    return hit == std::string_view::npos ? -1 : int(hit);
}

CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= m_length)
        return CString();
    // "abcd".Mid(2, 10) gives "cd".
    count = std::min(count, m_length - first);
    return CString(c_str() + first, count);
}

// m_length as the count is always enough, since Mid clamps it to what remains.
CString CString::Mid(int first) const { return Mid(first, m_length); }

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, m_length);
    // "abc".Right(10) gives "abc".
    return CString(c_str() + (m_length - count), count);
}

QString CString::toQString() const { return cp1252::toUnicode(str()); }

CString CString::FromQString(const QString& text) { return CString(cp1252::fromUnicode(text)); }

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b) { return a + CString(b); }

CString operator+(const char* a, const CString& b) { return CString(a) + b; }

// CString(b) is the explicit character constructor with a count of 1.
CString operator+(const CString& a, char b) { return a + CString(b); }

bool IsBlank(const CString& text)
{
    for (char c : text.view())
        if (c != ' ' && c != '\t')
            return false;
    return true;
}
