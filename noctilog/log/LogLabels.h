// The labels of the observation log: what the entry writes around each value
// and the headings of its sections. A log is read back by these same texts, so
// they are written exactly as every log so far holds them: "Constraste" stays.
#pragma once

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

// The names of the values the log writes without a "Name : " label, for the
// logbook's columns and its exports' "Name : value" lines; the log never
// writes them.
inline constexpr const char* kTitleName = "Titre";
inline constexpr const char* kDateName = "Date";
inline constexpr const char* kTimeName = "Heure";
inline constexpr const char* kAviName = "AVI";
inline constexpr const char* kCommentName = "Commentaire";
} // namespace LogText
