// The command line and the working folder: where Noctilog keeps its list files.
//
//   noctilog            works in the current folder
//   noctilog DOSSIER    works in DOSSIER, created when missing
//   noctilog --menu     works in the folder Noctilog of the user's documents,
//                       created at the first start (the desktop menu's way)
// A folder the program creates gets the four equipment lists, empty.
//   noctilog --help, noctilog --version
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

// Reads the arguments that follow the program's name, as the bytes the system
// gave. "--" ends the options, so that a folder may begin with a dash. A folder
// whose name is not UTF-8 (the encoding of file names for the toolkit) is
// refused: once made text, it would name another folder.
StartRequest ParseCommandLine(const QList<QByteArray>& arguments);

// The user's documents folder: the one xdg-user-dirs configures
// (XDG_DOCUMENTS_DIR), else ~/Documents.
QString DocumentsFolder();

// The folder a start from the desktop menu works in.
QString MenuWorkingFolder();

// The folder a run request works in: the one named, else the menu's for a
// start from the menu, else none (the current folder stays).
std::optional<QString> ChosenWorkingFolder(const StartRequest& request);

// Makes the folder the current one, creating it (and its parents) when it does
// not exist; a folder created here gets the four equipment lists as empty
// files, and one that existed is not written to. Returns the French message
// that says why it cannot be used, or an empty text.
QString EnterWorkingFolder(const QString& folder);
