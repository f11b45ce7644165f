// The program's user texts: messages, captions and the labels of the log, each
// written once. The texts of the windows themselves live in their .ui templates.
#pragma once

// The program's name, the caption of its messages.
inline constexpr const char* kProgramName = "Noctilog";
