// The logbook's exports: a CSV table for spreadsheets and an OpenAstronomyLog
// 2.1 file for observing-log programs, of the entries shown, in their order.
#pragma once

#include "noctilog/logbook/LogbookFolder.h"
#include "platform/core/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

// ---------------------------------------------------------------- CSV

// UTF-8 with a byte-order mark, ";" between fields, CR LF after each line, a
// field holding ";", a double quote, CR or LF quoted (quotes doubled). A head
// line, then one line per record: every value of the log in the log's order
// (the title, the date as yyyy-mm-dd and the time as hh:mm:ss in two columns,
// empty when not valid, the AVI file, then each labelled value as the log
// writes it, the comment last) and the file's path.
QByteArray LogbookCsv(const std::vector<const LogbookRecord*>& records);

// ---------------------------------------------------------------- OpenAstronomyLog

inline constexpr const char* kOalNamespace = "http://groups.google.com/group/openastronomylog";

struct OalObserver {
    QString firstName; // the schema's "name"
    QString name;      // the schema's "surname"
};

// The observer a full name gives ("Jean-Pierre Dupont": "Jean-Pierre" and
// "Dupont"): the first word and the rest.
OalObserver ObserverFromFullName(const QString& fullName);
// The full name of the system account running the program (its GECOS
// field's first part), as an observer; empty names when there is none.
OalObserver ObserverOfThisAccount();

struct OalExport {
    QByteArray xml;
    int withoutMoment = 0; // records left out: an observation must have its date and time
};

// The records as OpenAstronomyLog 2.1, valid against the schema with its
// SolarSystem extension. Nothing is written that the log does not say: the
// schema's scopes, eyepieces, lenses, filters, imagers and sites need figures
// the log does not hold (an aperture, a focal length, coordinates...), so
// none is written and the equipment stays in the result's text. Each title
// naming one body of the solar system (Soleil/Sun, Lune/Moon, Mercure/Mercury,
// Vénus/Venus, Mars, Jupiter, Saturne/Saturn, Uranus, Neptune, as a whole word,
// whatever its case and accents) gives a target of its SolarSystem type with
// its English name; any other title a target of the base type named as the
// title. A turbulence ending with "(1)" to "(5)" gives the seeing 1 to 5;
// every other value goes into the result as "Label : value" lines in the log's
// order, and the AVI file is the observation's image. A record whose date or
// time is not valid has no moment, which an observation requires: it is left
// out and counted.
OalExport LogbookOal(const std::vector<const LogbookRecord*>& records, const OalObserver& observer);

// The solar system body a title names: its English name and its
// SolarSystem target type ("PlanetTargetType"...), or empty ones when the
// title names none or several.
struct SolarSystemBody {
    QString name;
    QString type;
};
SolarSystemBody SolarSystemBodyOf(const QString& title);

// The seeing 1 to 5 of a turbulence ending with "(1)" to "(5)", else 0.
int SeeingOfTurbulence(const QString& turbulence);

// Writes the bytes as the file's whole content (path in Windows-1252, as every
// path of the program): the old file stays whole when it fails.
TextSaveResult WriteExport(const CString& path, const QByteArray& bytes);
