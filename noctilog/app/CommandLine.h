// The command line and the working folder: where Noctilog keeps its list files.
//
//   noctilog            works in the current folder
//   noctilog DOSSIER    works in DOSSIER, created when missing
//   noctilog --menu     works in the folder Noctilog of the user's documents,
//                       created at the first start (the desktop menu's way)
//   noctilog --help, noctilog --version
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The exit code of a refused command line or working folder.
inline constexpr int kRefusedStartExitCode = 2;

struct StartRequest {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    // Run: the folder named on the command line, if one was.
    std::optional<QString> folder;
    // Run: started from the desktop menu (--menu).
    bool fromMenu = false;
    // Refuse: what is wrong, in French.
    QString message;
};

// Reads the arguments that follow the program's name. "--" ends the options,
// so that a folder may begin with a dash.
StartRequest ParseCommandLine(const QStringList& arguments);

// The user's documents folder: the one xdg-user-dirs configures
// (XDG_DOCUMENTS_DIR), else ~/Documents.
QString DocumentsFolder();

// The folder a start from the desktop menu works in.
QString MenuWorkingFolder();

// The folder a run request works in: the one named, else the menu's for a
// start from the menu, else none (the current folder stays).
std::optional<QString> ChosenWorkingFolder(const StartRequest& request);

// Makes the folder the current one, creating it (and its parents) when it does
// not exist. Returns the French message that says why it cannot be used, or an
// empty text.
QString EnterWorkingFolder(const QString& folder);
