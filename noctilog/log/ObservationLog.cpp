#include "ObservationLog.h"

#include "common/ValueText.h"
#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"

CString FormatObservationEntry(const ObservationValues& values)
{
    CString e;
    e += "**** " + values.title + " ****\n";
    e += "Le " + IntToText(values.date.GetDay()) + "/" + IntToText(values.date.GetMonth()) + "/" +
         IntToText(values.date.GetYear()) + " à " + IntToText(values.time.GetHour()) + ":" +
         IntToText(values.time.GetMinute()) + ":" + IntToText(values.time.GetSecond()) + "\n";
    e += "== AVI ==\n";
    e += values.aviFile + "\n";
    e += "== Matériel ==\n";
    e += "Télescope : " + values.telescope + "\n";
    e += "Oculaire : " + values.eyepiece + "\n";
    e += "Barlow : " + values.barlow + "\n";
    e += "Renvoi coudé : " + YesNoText(values.diagonal) + "\n";
    e += "Filtre : " + values.filter + "\n";
    e += "Réducteur : " + values.reducer + "\n";
    e += "WebCam : " + values.webcam + "\n";
    e += "== Capture ==\n";
    e += "Temps de pose : " + values.shutterSpeed + "\n";
    e += "Nombre d'images : " + IntToText(values.framesPerSecond) + "\n";
    e += "Luminosité : " + IntToText(values.brightness) + "%\n";
    e += "Constraste : " + IntToText(values.contrast) + "%\n";
    e += "Gamma : " + IntToText(values.gamma) + "%\n";
    e += "Gain : " + IntToText(values.gain) + "%\n";
    e += "Saturation : " + IntToText(values.saturation) + "%\n";
    e += "Noir et Blanc : " + YesNoText(values.blackAndWhite) + "\n";
    e += "Balance des blancs : " + values.whiteBalance + "\n";
    e += "Sharpness : " + IntToText(values.sharpness) + "%\n";
    e += "== Météo ==\n";
    e += "Turbulence : " + values.turbulence + "\n";
    e += "Nuage : " + values.clouds + "\n";
    e += "Vent : " + values.wind + "\n";
    e += "Température : " + IntToText(values.temperature) + "\n";
    e += "Seeing : " + values.seeing + "\n";
    e += "Humidité : " + IntToText(values.humidity) + "\n";
    e += "== Commentaire ==\n";
    e += values.comment;
    return e;
}

namespace {

// Spaces and tabs only: no path at all, for the user.
bool IsBlank(const CString& text)
{
    for (char c : text.view())
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

} // namespace

SaveResult SaveObservationEntry(const CString& path, const CString& entry,
                                const std::function<bool(const CString& question)>& askReplace)
{
    if (IsBlank(path))
        return SaveResult::NoPath;
    // Looked at without opening it: opening a named pipe would wait for a writer.
    const FileKind kind = KindOfFile(path);
    if (kind == FileKind::Other)
        return SaveResult::NotAFile;
    if (kind == FileKind::Regular && FileCanBeRead(path) && !askReplace(ReplaceQuestion(path)))
        return SaveResult::Declined;
    switch (SaveTextFile(path, entry)) {
    case TextSaveResult::Saved: return SaveResult::Saved;
    case TextSaveResult::CannotOpen: return SaveResult::CannotOpen;
    case TextSaveResult::WriteFailed: break;
    }
    return SaveResult::WriteFailed;
}

CString ReplaceQuestion(const CString& path)
{
    // The path runs straight into "existe", as it always has.
    return "Le fichier " + path + "existe déjà\nVoulez-vous l'écraser ?";
}

CString CannotOpenMessage(const CString& path) { return "Impossible d'ouvrir " + path; }

CString WriteFailedMessage(const CString& path) { return "Impossible d'écrire " + path; }

CString NotAFileMessage(const CString& path)
{
    return "Impossible de sauvegarder dans " + path + " : ce n'est pas un fichier.";
}
