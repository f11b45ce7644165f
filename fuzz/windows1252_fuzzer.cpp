// The Windows-1252 conversions: every byte comes back from Unicode as it went,
// and a Unicode character either has its byte or becomes "?".
#include "fuzz/FuzzSupport.h"

#include "platform/core/String.h"
#include "platform/core/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(BytesOf(data, size));

    // Bytes to Unicode and back, directly and through CString.
    const QString text = cp1252::toUnicode(bytes);
    FUZZ_CHECK(text.size() == qsizetype(bytes.size()), "one character per byte of " + Shown(bytes));
    FUZZ_CHECK(cp1252::canEncode(text), "every character of a converted text has its byte: " + Shown(bytes));
    FUZZ_CHECK(cp1252::fromUnicode(text) == bytes, "the bytes come back: " + Shown(bytes));
    const CString held(bytes);
    FUZZ_CHECK(CString::FromQString(held.toQString()).view() == bytes, "a CString comes back: " + Shown(bytes));

    // Any UTF-16 text to bytes: a character with a byte gives it, one without
    // gives "?", and nothing else.
    QString any;
    for (size_t i = 0; i + 1 < size; i += 2)
        any.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
    const std::string encoded = cp1252::fromUnicode(any);
    FUZZ_CHECK(encoded.size() == size_t(any.size()), "one byte per character");
    for (qsizetype i = 0; i < any.size(); ++i) {
        const QChar c = any[i];
        const QString back = cp1252::toUnicode(std::string(1, encoded[size_t(i)]));
        if (cp1252::canEncode(c))
            FUZZ_CHECK(back[0] == c, "U+" + std::to_string(c.unicode()) + " has its byte");
        else
            FUZZ_CHECK(encoded[size_t(i)] == '?', "U+" + std::to_string(c.unicode()) + " has no byte: \"?\"");
    }
    FUZZ_CHECK(cp1252::canEncode(any) == (cp1252::toUnicode(encoded) == any),
               "a text can be encoded when it comes back");
    return 0;
}
