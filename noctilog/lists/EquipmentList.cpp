#include "EquipmentList.h"

#include "platform/TextFile.h"

#include <cstring>

namespace {
constexpr int kLineBufferSize = 1024;
}

bool ReadEquipmentList(const char* fileName, EquipmentList& list)
{
    CStdioFile file;
    if (!file.Open(fileName, CStdioFile::modeRead))
        return false;
    list = EquipmentList();
    char buffer[kLineBufferSize];
    while (file.ReadString(buffer, kLineBufferSize)) {
        const char* line = buffer;
        int length = int(std::strlen(buffer));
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
        list.values.push_back(value);
    }
    file.Close();
    return true;
}

CString EquipmentListOpenError(const char* fileName)
{
    return CString("Erreur lors de l'ouverture du fichier ") + fileName;
}
