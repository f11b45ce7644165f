#include "noctilog/lists/EquipmentList.h"

#include "platform/core/TextFile.h"

#include <cstring>

bool ReadEquipmentList(const char* fileName, EquipmentList& list)
{
    CStdioFile file;
    if (!file.Open(fileName, CStdioFile::modeRead))
        return false;
    list = EquipmentList();
    // A line of any length is one value; only a NUL ends it early (the rest of
    // that line is dropped).
    CString whole;
    while (file.ReadString(whole)) {
        const char* line = whole.c_str();
        int length = int(std::strlen(line));
        const bool marked = line[0] == '*';
        if (marked) {
            ++line;
            --length;
        }
        if (length > 0 && line[length - 1] == '\n') {
            --length;
            if (length > 0 && line[length - 1] == '\r')
                --length; // the extra CR of a line the editor wrote
        }
        CString value(line, length);
        if (marked)
            list.defaultValue = value;
        list.values.push_back(std::move(value));
    }
    file.Close();
    return true;
}
