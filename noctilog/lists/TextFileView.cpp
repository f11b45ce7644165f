#include "noctilog/lists/TextFileView.h"

#include "platform/core/TextFile.h"

CString LoadTextFile(const char* fileName, long long largestSize)
{
    CString content;
    if (!ReadRawFile(fileName, content, largestSize))
        return CString();
    // Read whole rather than block by block, so that no line is ever cut in two.
    int length = content.GetLength();
    const int nul = content.Find('\0');
    if (nul >= 0)
        length = nul;
    for (int removed = 0; removed < 2 && length > 0; ++removed) {
        const char last = content[length - 1];
        if (last != '\r' && last != '\n')
            break;
        --length;
    }
    if (length == 0)
        return CString();
    return content.Left(length) + "\r\n";
}
