// The equipment list reader on any bytes: one value per line of the file as
// text mode delivers it, the default the last marked value.
#include "fuzz/FuzzSupport.h"

#include "noctilog/lists/EquipmentList.h"

namespace {

struct Expected {
    std::vector<std::string> values;
    std::string defaultValue;
};

// The reading rule, line by line: a NUL ends the line early; a leading "*"
// marks it; its LF and one CR before the LF are no part of the value.
Expected expectedList(std::string_view bytes)
{
    Expected list;
    for (std::string line : LinesOf(TextModeDecoded(bytes))) {
        line = line.substr(0, line.find('\0'));
        const bool marked = !line.empty() && line[0] == '*';
        if (marked)
            line.erase(0, 1);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
        }
        if (marked)
            list.defaultValue = line;
        list.values.push_back(line);
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = BytesOf(data, size);
    static const std::string path = ScratchPath("telescope.txt");
    WriteScratch(path, bytes);

    EquipmentList list;
    FUZZ_CHECK(ReadEquipmentList(path.c_str(), list), "a plain file always opens");
    const Expected expected = expectedList(bytes);
    FUZZ_CHECK(list.values.size() == expected.values.size(), "one value per line of " + Shown(bytes));
    for (size_t i = 0; i < list.values.size(); ++i)
        FUZZ_CHECK(list.values[i].view() == expected.values[i], "value " + std::to_string(i) + ": " +
                                                                    Shown(list.values[i].view()) + " instead of " +
                                                                    Shown(expected.values[i]));
    FUZZ_CHECK(list.defaultValue.view() == expected.defaultValue,
               "default " + Shown(list.defaultValue.view()) + " instead of " + Shown(expected.defaultValue));
    return 0;
}
