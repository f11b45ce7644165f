// The program's user texts, each written once: messages, captions and the labels
// of the observation log. The texts of the windows themselves (labels, buttons,
// fixed lists) live in their .ui templates.
//
// Some spellings are deliberate and must stay as they are, because logs, lists
// and the habits of long-time users depend on them: "Constraste" in the log, the
// path running into "existe" in the replace question, "Crtl + Enter" in the
// form's comment label and "Très Moyen(4)" without a blank in the seeing list.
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

// ---------------------------------------------------------------- the observation log

namespace LogText {
inline constexpr const char* kYes = "Oui";
inline constexpr const char* kNo = "Non";
inline constexpr const char* kTitleBefore = "**** ";
inline constexpr const char* kTitleAfter = " ****";
inline constexpr const char* kDate = "Le ";
inline constexpr const char* kAt = " à ";
inline constexpr const char* kAviSection = "== AVI ==";
inline constexpr const char* kEquipmentSection = "== Matériel ==";
inline constexpr const char* kTelescope = "Télescope : ";
inline constexpr const char* kEyepiece = "Oculaire : ";
inline constexpr const char* kBarlow = "Barlow : ";
inline constexpr const char* kDiagonal = "Renvoi coudé : ";
inline constexpr const char* kFilter = "Filtre : ";
inline constexpr const char* kReducer = "Réducteur : ";
inline constexpr const char* kWebcam = "WebCam : ";
inline constexpr const char* kCaptureSection = "== Capture ==";
inline constexpr const char* kShutterSpeed = "Temps de pose : ";
inline constexpr const char* kFramesPerSecond = "Nombre d'images : ";
inline constexpr const char* kBrightness = "Luminosité : ";
inline constexpr const char* kContrast = "Constraste : "; // deliberate: every log ever written says so
inline constexpr const char* kGamma = "Gamma : ";
inline constexpr const char* kGain = "Gain : ";
inline constexpr const char* kSaturation = "Saturation : ";
inline constexpr const char* kBlackAndWhite = "Noir et Blanc : ";
inline constexpr const char* kWhiteBalance = "Balance des blancs : ";
inline constexpr const char* kSharpness = "Sharpness : ";
inline constexpr const char* kWeatherSection = "== Météo ==";
inline constexpr const char* kTurbulence = "Turbulence : ";
inline constexpr const char* kClouds = "Nuage : ";
inline constexpr const char* kWind = "Vent : ";
inline constexpr const char* kTemperature = "Température : ";
inline constexpr const char* kSeeing = "Seeing : ";
inline constexpr const char* kHumidity = "Humidité : ";
inline constexpr const char* kCommentSection = "== Commentaire ==";
} // namespace LogText
