// The equipment list editor's round trip on any file: the text area shows each
// line break once, a save writes each as CR CR LF, and a list the editor wrote
// comes back byte for byte when opened and saved without a change.
#include "fuzz/FuzzSupport.h"

#include "noctilog/lists/TextFileView.h"
#include "platform/core/LineBreaks.h"
#include "platform/core/WholeFile.h"

namespace {

// What the text area shows for a file, and the file's bytes after a save of
// what it hands back untouched (through Unicode, as the widget holds it).
struct RoundTrip {
    std::string shown;
    std::string saved;
};

RoundTrip openAndSave(const std::string& path)
{
    const CString shown = LineBreaksForTextArea(LoadTextFile(path.c_str()));
    const CString handedBack = LineBreaksFromTextArea(CString::FromQString(shown.toQString()));
    FUZZ_CHECK(SaveTextFile(path.c_str(), handedBack) == TextSaveResult::Saved, "the list is saved");
    return {shown.str(), ReadScratch(path)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = BytesOf(data, size);
    static const std::string path = ScratchPath("filtre.txt");
    WriteScratch(path, bytes);

    const RoundTrip first = openAndSave(path);
    FUZZ_CHECK(first.shown.find('\r') == std::string::npos, "every line break is shown as one: " + Shown(first.shown));
    FUZZ_CHECK(first.shown.find('\0') == std::string::npos, "the text ends at a NUL");
    std::string expected;
    for (char c : first.shown)
        expected += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
    FUZZ_CHECK(first.saved == expected, "each line break shown is written as CR CR LF: " + Shown(first.saved) +
                                            " for " + Shown(first.shown) + " from " + Shown(bytes));

    const RoundTrip second = openAndSave(path);
    FUZZ_CHECK(second.shown == first.shown, "the saved list shows the same text: " + Shown(second.shown) +
                                                " instead of " + Shown(first.shown) + " from " + Shown(bytes));
    FUZZ_CHECK(second.saved == first.saved, "a list the editor wrote comes back byte for byte: " + Shown(second.saved) +
                                                " instead of " + Shown(first.saved) + " from " + Shown(bytes));
    return 0;
}
