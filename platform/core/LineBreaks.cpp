/*
 * Converts between file line ends (CR LF) and the lone LF of a text area.
 */
#include "platform/core/LineBreaks.h"

CString LineBreaksForTextArea(const CString& text)
{
    CString shown(text);
    // CR CR LF goes first; otherwise its CR LF would match alone and leave a stray CR, giving two
    // breaks.
    shown.Replace("\r\r\n", "\n");
    shown.Replace("\r\n", "\n");
    shown.Replace("\r", "\n");
    return shown;
}

CString LineBreaksFromTextArea(const CString& shown)
{
    CString text(shown);
    text.Replace("\n", "\r\n");
    return text;
}
