// The worked example of the user's guide: the form's values and the bytes of
// the log file that saving them writes.
#pragma once

#include "noctilog/log/ObservationLog.h"

#include <gtest/gtest.h>

#include <string>

// Fills every logged member; saveFile stays as constructed, since no line of the entry holds it.
inline ObservationValues WorkedExampleValues()
{
    ObservationValues form;
    form.title = "Jupiter";
    // date keeps only the day, at midnight; the log writes its day, month and year unpadded, as
    // 6/12/2003.
    form.date.SetDateTime(2003, 12, 6, 0, 0, 0);
    // time repeats the same day with the time of day 22:05:00, which the log writes unpadded as
    // 22:5:0 on the date's line.
    form.time.SetDateTime(2003, 12, 6, 22, 5, 0);
    form.aviFile = "C:\\Captures\\jupiter1.avi";
    form.telescope = "Newton 200";
    form.eyepiece = "Plossl 25";
    form.barlow = "2";
    // A FALSE flag is written as Non; the reader's tests show a set flag written as Oui.
    form.diagonal = FALSE;
    form.filter = "Rouge";
    // An empty text still gets its label, with the blank after the colon, and then CR LF.
    form.reducer = "";
    form.webcam = "Cam1";
    form.shutterSpeed = "1/25";
    // The frame count is written bare, while brightness, contrast, gamma, gain, saturation and
    // sharpness below get a % after their number.
    form.framesPerSecond = 10;
    form.brightness = 50;
    form.contrast = 45;
    form.gamma = 50;
    form.gain = 60;
    form.saturation = 50;
    form.blackAndWhite = FALSE;
    form.whiteBalance = "Automatique";
    form.sharpness = 50;
    form.turbulence = "Faible (2)";
    form.clouds = "Cirrus";
    form.wind = "Calme";
    // Temperature and humidity are also written bare; -2 keeps its minus sign.
    form.temperature = -2;
    form.seeing = "Bon (7)";
    form.humidity = 70;
    form.comment = "Bonne nuit";
    return form;
}

// Each field of WorkedExampleValues in log order, every line ending in CR LF except the comment,
// which closes the entry with no line end. The literal is split wherever a hex escape is followed
// by a letter that is a hex digit, as before ducteur, because the escape would otherwise take that
// letter in.
inline const std::string kWorkedExampleBytes = "**** Jupiter ****\r\n"
                                               "Le 6/12/2003 \xE0 22:5:0\r\n"
                                               "== AVI ==\r\n"
                                               "C:\\Captures\\jupiter1.avi\r\n"
                                               "== Mat\xE9riel ==\r\n"
                                               "T\xE9lescope : Newton 200\r\n"
                                               "Oculaire : Plossl 25\r\n"
                                               "Barlow : 2\r\n"
                                               "Renvoi coud\xE9 : Non\r\n"
                                               "Filtre : Rouge\r\n"
                                               "R\xE9"
                                               "ducteur : \r\n"
                                               "WebCam : Cam1\r\n"
                                               "== Capture ==\r\n"
                                               "Temps de pose : 1/25\r\n"
                                               "Nombre d'images : 10\r\n"
                                               "Luminosit\xE9 : 50%\r\n"
                                               "Constraste : 45%\r\n"
                                               "Gamma : 50%\r\n"
                                               "Gain : 60%\r\n"
                                               "Saturation : 50%\r\n"
                                               "Noir et Blanc : Non\r\n"
                                               "Balance des blancs : Automatique\r\n"
                                               "Sharpness : 50%\r\n"
                                               "== M\xE9t\xE9o ==\r\n"
                                               "Turbulence : Faible (2)\r\n"
                                               "Nuage : Cirrus\r\n"
                                               "Vent : Calme\r\n"
                                               "Temp\xE9rature : -2\r\n"
                                               "Seeing : Bon (7)\r\n"
                                               "Humidit\xE9 : 70\r\n"
                                               "== Commentaire ==\r\n"
                                               "Bonne nuit";

// The bytes with every CR LF as LF: the same entry as a text with LF ends.
inline std::string WithLfEnds(std::string bytes)
{
    // Erasing only the CR leaves at on the LF, so the next search starts after this line end; a CR
    // CR LF therefore becomes CR LF, not LF.
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;)
        bytes.erase(at, 1);
    return bytes;
}

// The bytes with the first occurrence of from replaced (it must be there).
inline std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    const size_t at = bytes.find(from);
    // ADD_FAILURE fails the test without stopping it, and the bytes come back unchanged; only the
    // first match is replaced, so from should occur just once.
    if (at == std::string::npos)
        ADD_FAILURE() << testing::PrintToString(from) << " is not in the bytes";
    else
        bytes.replace(at, from.size(), to);
    return bytes;
}
