#include "noctilog/lists/EquipmentList.h"

#include "formats/ListFiles.h"
#include "platform/core/TextFile.h"

#include <string_view>

bool ReadEquipmentList(const char* fileName, EquipmentList& list)
{
    CStdioFile file;
    if (!file.Open(fileName, CStdioFile::modeRead, kLargestListFile))
        return false;
    list = EquipmentList();
    // A line of any length is one value; only a NUL ends it early (the rest of
    // that line is dropped).
    CString whole;
    while (file.ReadString(whole)) {
        std::string_view line(whole.c_str());
        const bool marked = !line.empty() && line.front() == '*';
        if (marked)
            line.remove_prefix(1);
        if (!line.empty() && line.back() == '\n') {
            line.remove_suffix(1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1); // the extra CR of a line the editor wrote
        }
        CString value(line);
        if (marked)
            list.defaultValue = value;
        list.values.push_back(std::move(value));
    }
    file.Close();
    return true;
}
