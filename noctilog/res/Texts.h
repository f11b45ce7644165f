// The program's user texts, each written once: its messages and captions. The
// texts of the windows themselves (labels, buttons, fixed lists) live in their
// .ui templates, the log's labels with the log writer (log/LogLabels.h), the
// version and the help with the application (app/HelpText.h).
//
// Some spellings are deliberate and must stay as they are, because logs, lists
// and the habits of long-time users depend on them: the path running into
// "existe" in the replace question, "Crtl + Enter" in the form's comment label
// and "Très Moyen(4)" without a blank in the seeing list (and "Constraste" in
// the log's labels).
#pragma once

#include "platform/core/String.h"

// ---------------------------------------------------------------- the program

// The program's name, the caption of its messages.
inline constexpr const char* kProgramName = "Noctilog";
// The caption of the program's yes/no questions.
inline CString QuestionCaption() { return CString(kProgramName) + " - Question"; }
// The form's window menu: the usual window commands, then the About box.
inline constexpr const char* kRestoreMenuItem = "&Restaurer";
inline constexpr const char* kMoveMenuItem = "&Déplacer";
inline constexpr const char* kMinimizeMenuItem = "R&éduire";
inline constexpr const char* kCloseMenuItem = "&Fermer\tAlt+F4";
inline constexpr const char* kAboutMenuItem = "&A propos de Noctilog...";

// ---------------------------------------------------------------- the command line

// A refused command line or working folder, on the standard error stream:
// the program's name, then the message.
inline constexpr const char* kCommandLineMessagePrefix = "noctilog : ";
inline constexpr const char* kTryHelp = "Pour en savoir plus : noctilog --help";
// %1 is the option or the folder as given.
inline constexpr const char* kUnknownOption = "Option inconnue : %1";
inline constexpr const char* kTooManyFolders = "Un seul dossier de travail peut être donné.";
inline constexpr const char* kEmptyFolderName = "Le nom du dossier de travail est vide.";
inline constexpr const char* kNotAFolder = "Impossible de travailler dans « %1 » : ce n'est pas un dossier.";
inline constexpr const char* kCannotCreateFolder = "Impossible de créer le dossier « %1 ».";
inline constexpr const char* kCannotEnterFolder = "Impossible d'ouvrir le dossier « %1 ».";
// A folder named in bytes that are not UTF-8; %1 shows each such byte as \xNN.
inline constexpr const char* kFolderNameNotUtf8 =
    "Impossible de travailler dans « %1 » : ce nom n'est pas écrit en UTF-8.";
// The folder of the user's documents in which a start from the menu works.
inline constexpr const char* kMenuFolderName = "Noctilog";

// ---------------------------------------------------------------- saving the log

inline constexpr const char* kMissingSavePath = "Vous devez renseigner le fichier de sauvegarde !!!";
// The path runs straight into "existe", as it always has.
inline CString ReplaceQuestion(const CString& path)
{
    return "Le fichier " + path + "existe déjà\nVoulez-vous l'écraser ?";
}
inline CString CannotOpenMessage(const CString& path) { return "Impossible d'ouvrir " + path; }
inline CString WriteFailedMessage(const CString& path) { return "Impossible d'écrire " + path; }
inline CString NotAFileMessage(const CString& path)
{
    return "Impossible de sauvegarder dans " + path + " : ce n'est pas un fichier.";
}
inline constexpr const char* kNoLogFileMessage = "Vous devez choisir un fichier dans \"Sauver sous\"";
inline constexpr const char* kLogFileFilter = "Fichiers textes (*.txt)|*.txt||";

// ---------------------------------------------------------------- the equipment lists

inline CString EquipmentListOpenError(const char* fileName)
{
    return CString("Erreur lors de l'ouverture du fichier ") + fileName;
}
inline CString ListOpenForWritingError(const char* fileName) { return EquipmentListOpenError(fileName); }
inline CString ListWriteError(const char* fileName)
{
    return CString("Erreur lors de l'écriture du fichier ") + fileName;
}

// ---------------------------------------------------------------- the camera and the webcam list

inline CString MissingCameraEntryMessage(const char* entry)
{
    return CString("La bibliothèque de la caméra ne contient pas ") + entry;
}
inline constexpr const char* kWebcamListSaveError = "Impossible de sauvegarder le fichier des WebCam";
inline constexpr const char* kDeleteWebcamQuestion = "Voulez-vous supprimer cette WebCam ?";
inline constexpr const char* kLabelHeader = "Libellé";
inline constexpr const char* kVendorIdHeader = "IDVendor";
inline constexpr const char* kProductIdHeader = "IDProduct";
inline constexpr const char* kAllFieldsRequired = "Toutes les zones sont obligatoires !";
inline constexpr const char* kNoSeparatorAllowed =
    "Le libellé et les identifiants ne peuvent pas contenir le caractère #";
inline constexpr const char* kFieldsTooLong =
    "Le libellé et les identifiants sont trop longs : 1019 caractères au plus à eux trois";

// ---------------------------------------------------------------- reading a capture

inline constexpr const char* kMissingCapturePath = "Vous devez choisir un fichier de capture dans \"AVI\"";
inline CString CaptureUnreadableMessage(const CString& path)
{
    return "Impossible de lire la capture « " + path + " »";
}
inline CString NotACaptureMessage(const CString& path)
{
    return "« " + path + " » n'est pas une capture SER ou AVI lisible";
}
inline CString NoCaptureSettingsMessage(const CString& path) { return "Aucun réglage lisible dans « " + path + " »"; }

// The comment's line of what a capture's files tell that no field of the form
// holds: "Capture : 3000 images, 30,0 s, 640x480, 8 bits mono, gain 300,
// capteur 27,0 °C, milieu 22:14:07 TU, FireCapture v2.7".
namespace CaptureNote {
inline constexpr const char* kLineStart = "Capture : ";
inline constexpr const char* kSeparator = ", ";
inline constexpr const char* kFrames = " images";
inline constexpr const char* kOneFrame = " image"; // 1
inline constexpr const char* kSeconds = " s";
inline constexpr const char* kBits = " bits";
inline constexpr const char* kGain = "gain ";
inline constexpr const char* kSensor = "capteur ";
inline constexpr const char* kDegrees = " °C";
inline constexpr const char* kMiddle = "milieu ";
inline constexpr const char* kUniversalTime = " TU";
inline constexpr char kDecimalComma = ',';
} // namespace CaptureNote

// ---------------------------------------------------------------- the logbook

namespace LogbookText {
// The column of the log file's path in the window and the exports; the log's
// values are named by the field table (log/FormFields.def).
inline constexpr const char* kFileName = "Fichier";
// The statistics' entries with no valid date.
inline constexpr const char* kUndated = "sans date";
// How many entries the search shows, of how many: %1 and %2.
inline constexpr const char* kShownCount = "Entrées affichées : %1 sur %2";
// While the folder is read: %1 files looked at so far.
inline constexpr const char* kReadingFolder = "Lecture du dossier… %1 fichiers";
// The export's file chooser: a CSV table or an OpenAstronomyLog file.
inline constexpr const char* kExportFilter = "Tableur CSV (*.csv)|*.csv|OpenAstronomyLog 2.1 (*.xml)|*.xml||";
inline constexpr const char* kExportDefaultName = "journal.csv";
inline constexpr const char* kExportDefaultExtension = "csv";
inline constexpr const char* kOalExtension = ".xml";
// The observer an OpenAstronomyLog file names.
inline constexpr const char* kObserverCaption = "Observateur";
inline constexpr const char* kObserverFirstName = "Prénom";
inline constexpr const char* kObserverName = "Nom";
// After an OpenAstronomyLog export that had to leave observations out: %1 is
// their number.
inline constexpr const char* kLeftOutWithoutMoment =
    "%1 observation(s) sans date ou sans heure valide ne sont pas dans le fichier : "
    "OpenAstronomyLog demande le moment de chaque observation.";
} // namespace LogbookText
