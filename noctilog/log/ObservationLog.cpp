#include "ObservationLog.h"

#include "common/NoctilogDlg.h"
#include "platform/core/WholeFile.h"
#include "platform/core/TextFile.h"

CString FormatObservationEntry(const CNoctilogDlg& form)
{
    CString e;
    e += "**** " + form.m_title + " ****\n";
    e += "Le " + IntToText(form.m_date.GetDay()) + "/" + IntToText(form.m_date.GetMonth()) + "/" +
         IntToText(form.m_date.GetYear()) + " à " + IntToText(form.m_time.GetHour()) + ":" +
         IntToText(form.m_time.GetMinute()) + ":" + IntToText(form.m_time.GetSecond()) + "\n";
    e += "== AVI ==\n";
    e += form.m_aviFile + "\n";
    e += "== Matériel ==\n";
    e += "Télescope : " + form.m_telescope + "\n";
    e += "Oculaire : " + form.m_eyepiece + "\n";
    e += "Barlow : " + form.m_barlow + "\n";
    e += "Renvoi coudé : " + YesNoText(form.m_diagonal) + "\n";
    e += "Filtre : " + form.m_filter + "\n";
    e += "Réducteur : " + form.m_reducer + "\n";
    e += "WebCam : " + form.m_webcam + "\n";
    e += "== Capture ==\n";
    e += "Temps de pose : " + form.m_shutterSpeed + "\n";
    e += "Nombre d'images : " + IntToText(form.m_framesPerSecond) + "\n";
    e += "Luminosité : " + IntToText(form.m_brightness) + "%\n";
    e += "Constraste : " + IntToText(form.m_contrast) + "%\n";
    e += "Gamma : " + IntToText(form.m_gamma) + "%\n";
    e += "Gain : " + IntToText(form.m_gain) + "%\n";
    e += "Saturation : " + IntToText(form.m_saturation) + "%\n";
    e += "Noir et Blanc : " + YesNoText(form.m_blackAndWhite) + "\n";
    e += "Balance des blancs : " + form.m_whiteBalance + "\n";
    e += "Sharpness : " + IntToText(form.m_sharpness) + "%\n";
    e += "== Météo ==\n";
    e += "Turbulence : " + form.m_turbulence + "\n";
    e += "Nuage : " + form.m_clouds + "\n";
    e += "Vent : " + form.m_wind + "\n";
    e += "Température : " + IntToText(form.m_temperature) + "\n";
    e += "Seeing : " + form.m_seeing + "\n";
    e += "Humidité : " + IntToText(form.m_humidity) + "\n";
    e += "== Commentaire ==\n";
    e += form.m_comment;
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
