// The logbook's exports: the CSV read back field by field, the
// OpenAstronomyLog file validated against the schema with its extensions and
// read back, both written through the whole-file writer.
#include "noctilog/logbook/LogbookExport.h"

#include "platform/core/WholeFileCalls.h"
#include "tests/noctilog/log/WorkedExample.h"
#include "tests/noctilog/logbook/ExportChecks.h"
#include "tests/noctilog/logbook/RecordPointers.h"
#include "tests/support/TestFiles.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Converts Unicode test text into the CString that record fields hold.
CString text(const QString& unicode) { return CString::FromQString(unicode); }

struct OalTarget {
    QString type; // the xsi:type, empty for the base type
    QString name;
    QString observer;
};

// target holds the id of a target element, and lang holds the result element's lang attribute.
struct OalObservation {
    QString target, begin, seeing, description, lang, image;
};

struct OalFile {
    QString version, observerId, firstName, name;
    std::vector<QString> containers; // the empty master-data containers, in order
    std::map<QString, OalTarget> targets;
    std::vector<OalObservation> observations;
};

// Reads the export while keeping the path of element names from the root. readElementText consumes
// the element's end tag, so each such read drops the last name from the path by hand; otherwise
// the next end element would pop one name too many.
OalFile readOal(const QByteArray& xml)
{
    OalFile file;
    QXmlStreamReader in(xml);
    const QString ns = QString::fromLatin1(kOalNamespace);
    const QString xsi = QStringLiteral(u"http://www.w3.org/2001/XMLSchema-instance");
    QStringList path;
    QString targetId;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isEndElement()) {
            path.removeLast();
            continue;
        }
        if (!in.isStartElement())
            continue;
        path << in.name().toString();
        const QString where = path.join(QLatin1Char('/'));
        // Only the root is checked to be in the namespace; its version attribute is kept.
        if (where == u"observations"_s) {
            EXPECT_EQ(in.namespaceUri(), ns);
            file.version = in.attributes().value(u"version"_s).toString();
        } else if (path.size() == 2 && where != u"observations/observation"_s) {
            EXPECT_TRUE(in.namespaceUri().isEmpty()) << where.toStdString() << " is unqualified";
            if (where != u"observations/observers"_s && where != u"observations/targets"_s)
                file.containers.push_back(path[1]);
        } else if (where == u"observations/observers/observer"_s) {
            file.observerId = in.attributes().value(u"id"_s).toString();
        } else if (where == u"observations/observers/observer/name"_s) {
            file.firstName = in.readElementText();
            path.removeLast();
        } else if (where == u"observations/observers/observer/surname"_s) {
            file.name = in.readElementText();
            path.removeLast();
        } else if (where == u"observations/targets/target"_s) {
            // Later name and observer elements fill the target whose id was seen last. The type is
            // read from the attribute in the XSI namespace.
            targetId = in.attributes().value(u"id"_s).toString();
            file.targets[targetId].type = in.attributes().value(xsi, u"type"_s).toString();
        } else if (where == u"observations/targets/target/name"_s) {
            file.targets[targetId].name = in.readElementText();
            path.removeLast();
        } else if (where == u"observations/targets/target/observer"_s) {
            file.targets[targetId].observer = in.readElementText();
            path.removeLast();
        } else if (where == u"observations/observation"_s) {
            file.observations.emplace_back();
        } else if (path.size() == 3 && path[1] == u"observation"_s) {
            OalObservation& o = file.observations.back();
            const QString name = path[2];
            if (name == u"result"_s) {
                o.lang = in.attributes().value(u"lang"_s).toString();
                continue;
            }
            const QString value = in.readElementText();
            path.removeLast();
            if (name == u"target"_s)
                o.target = value;
            else if (name == u"begin"_s)
                o.begin = value;
            else if (name == u"seeing"_s)
                o.seeing = value;
            else if (name == u"image"_s)
                o.image = value;
        } else if (where == u"observations/observation/result/description"_s) {
            file.observations.back().description = in.readElementText();
            path.removeLast();
        }
    }
    // A parse error fails the test, but the partly read file is still returned.
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return file;
}

// A worked-example record with its own title, the path logs/<title>.txt and a turbulence that
// defaults to Faible (2).
LogbookRecord withTitle(const QString& title, const QString& turbulence = QStringLiteral(u"Faible (2)"))
{
    LogbookRecord r{WorkedExampleValues(), u"logs/"_s + title + u".txt"_s};
    r.values.title = text(title);
    r.values.turbulence = text(turbulence);
    return r;
}

// The worked example's result text, but for what the observation carries elsewhere.
const QString kExampleResult = QStringLiteral(u"Télescope : Newton 200\n"
                                              u"Oculaire : Plossl 25\n"
                                              u"Barlow : 2\n"
                                              u"Renvoi coudé : Non\n"
                                              u"Filtre : Rouge\n"
                                              u"Réducteur : \n"
                                              u"WebCam : Cam1\n"
                                              u"Temps de pose : 1/25\n"
                                              u"Nombre d'images : 10\n"
                                              u"Luminosité : 50%\n"
                                              u"Constraste : 45%\n"
                                              u"Gamma : 50%\n"
                                              u"Gain : 60%\n"
                                              u"Saturation : 50%\n"
                                              u"Noir et Blanc : Non\n"
                                              u"Balance des blancs : Automatique\n"
                                              u"Sharpness : 50%\n"
                                              u"Nuage : Cirrus\n"
                                              u"Vent : Calme\n"
                                              u"Température : -2\n"
                                              u"Seeing : Bon (7)\n"
                                              u"Humidité : 70\n"
                                              u"Commentaire : Bonne nuit");

} // namespace

// Reads the CSV back with ReadCsv. After the byte-order mark come a head line and one row per
// record, each with 29 fields.
TEST(LogbookCsv, ReadsBackAsEveryValueInTheLogsOrder)
{
    LogbookRecord example{WorkedExampleValues(), QStringLiteral(u"2003/décembre/jupiter.txt")};
    // odd adds what needs quoting or special output: a title with a semicolon and quotes, a CR LF
    // comment, an invalid date, a negative temperature and a set diagonal.
    LogbookRecord odd = example;
    odd.path = u"odd.txt"_s;
    odd.values.title = text(QStringLiteral(u"Saturne; \"anneaux\" élevés"));
    odd.values.comment = "ligne 1\r\nligne 2";
    odd.values.date.SetStatus(COleDateTime::invalid);
    odd.values.temperature = -30;
    odd.values.diagonal = TRUE;
    const QByteArray csv = LogbookCsv({&example, &odd});

    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // The three mark bytes are cut off before parsing, since ReadCsv expects text without them.
    const CsvText read = ReadCsv(csv.mid(3));
    EXPECT_EQ(read.fault, "");
    const auto& rows = read.rows;
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<QString> head = {
        u"Titre"_s,     u"Date"_s,          u"Heure"_s,           u"AVI"_s,           u"Télescope"_s,
        u"Oculaire"_s,  u"Barlow"_s,        u"Renvoi coudé"_s,    u"Filtre"_s,        u"Réducteur"_s,
        u"WebCam"_s,    u"Temps de pose"_s, u"Nombre d'images"_s, u"Luminosité"_s,    u"Constraste"_s,
        u"Gamma"_s,     u"Gain"_s,          u"Saturation"_s,      u"Noir et Blanc"_s, u"Balance des blancs"_s,
        u"Sharpness"_s, u"Turbulence"_s,    u"Nuage"_s,           u"Vent"_s,          u"Température"_s,
        u"Seeing"_s,    u"Humidité"_s,      u"Commentaire"_s,     u"Fichier"_s};
    EXPECT_EQ(rows[0], head);
    const std::vector<QString> first = {u"Jupiter"_s,
                                        u"2003-12-06"_s,
                                        u"22:05:00"_s,
                                        u"C:\\Captures\\jupiter1.avi"_s,
                                        u"Newton 200"_s,
                                        u"Plossl 25"_s,
                                        u"2"_s,
                                        u"Non"_s,
                                        u"Rouge"_s,
                                        u""_s,
                                        u"Cam1"_s,
                                        u"1/25"_s,
                                        u"10"_s,
                                        u"50%"_s,
                                        u"45%"_s,
                                        u"50%"_s,
                                        u"60%"_s,
                                        u"50%"_s,
                                        u"Non"_s,
                                        u"Automatique"_s,
                                        u"50%"_s,
                                        u"Faible (2)"_s,
                                        u"Cirrus"_s,
                                        u"Calme"_s,
                                        u"-2"_s,
                                        u"Bon (7)"_s,
                                        u"70"_s,
                                        u"Bonne nuit"_s,
                                        u"2003/décembre/jupiter.txt"_s};
    EXPECT_EQ(rows[1], first);
    ASSERT_EQ(rows[2].size(), head.size());
    EXPECT_EQ(rows[2][0], QStringLiteral(u"Saturne; \"anneaux\" élevés"));
    // The invalid date gives an empty field while the time is still written. By the head's order,
    // indexes 7, 24, 27 and 28 are Renvoi coudé, Température, Commentaire and Fichier.
    EXPECT_TRUE(rows[2][1].isEmpty());
    EXPECT_EQ(rows[2][2], u"22:05:00"_s);
    EXPECT_EQ(rows[2][7], u"Oui"_s);
    EXPECT_EQ(rows[2][24], u"-30"_s);
    // Unlike the log entry, the CSV keeps the comment's CR LF unchanged inside quotes.
    EXPECT_EQ(rows[2][27], u"ligne 1\r\nligne 2"_s);
    EXPECT_EQ(rows[2][28], u"odd.txt"_s);
    // Quoted exactly where a field needs it.
    EXPECT_TRUE(csv.contains("\r\n\"Saturne; \"\"anneaux\"\" \xC3\xA9lev\xC3\xA9s\";;22:05:00;"));
    EXPECT_TRUE(csv.contains(";\"ligne 1\r\nligne 2\";odd.txt\r\n"));

    // No record: the head line alone.
    EXPECT_EQ(ReadCsv(LogbookCsv({}).mid(3)).rows.size(), 1u);
}

TEST(LogbookOal, ValidAgainstTheSchemaWithItsExtensions)
{
    // The titles cover planets, a French name in capitals, a Sun title in lower case, a deep-sky
    // object, two bodies, and a place, with various turbulences.
    std::vector<LogbookRecord> records = {
        withTitle(u"Jupiter"_s),
        withTitle(u"VÉNUS au crépuscule"_s, u"Nulle (1)"_s),
        withTitle(u"M42"_s, u"Forte (5)"_s),
        withTitle(u"Lune et Jupiter"_s, u"Moyenne (4)"_s),
        withTitle(u"Marseille"_s, u""_s),
        withTitle(u"soleil"_s, u"mauvaise"_s),
        withTitle(u"Saturn"_s),
        withTitle(u"Jupiter - GRS"_s),
    };
    // What XML cannot hold and empty values.
    records[2].values.comment = "bip\x07 et\r\nfin\x01";
    records[4].values.aviFile = "";
    records[4].values.telescope = "<Newton & \"200\">";
    const OalExport oal = LogbookOal(RecordPointers(records), {u"Étienne"_s, u"Dupré"_s});
    EXPECT_EQ(SchemaComplaints(oal.xml), "");
    // Every record has a valid date and time, so none is left out.
    EXPECT_EQ(oal.withoutMoment, 0);
    EXPECT_TRUE(oal.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    const OalFile file = readOal(oal.xml);
    EXPECT_EQ(file.version, u"2.1"_s);
    EXPECT_EQ(file.firstName, QStringLiteral(u"Étienne"));
    EXPECT_EQ(file.name, QStringLiteral(u"Dupré"));
    const std::vector<QString> containers = {u"sites"_s,  u"sessions"_s, u"scopes"_s, u"eyepieces"_s,
                                             u"lenses"_s, u"filters"_s,  u"imagers"_s};
    EXPECT_EQ(file.containers, containers);
    ASSERT_EQ(file.observations.size(), records.size());

    struct Expected {
        QString type, name, seeing;
    };
    // A title naming one body gives a typed target with the English name; other titles give a
    // base-type target named by the title. Seeing is the turbulence's number, and the empty and
    // "mauvaise" turbulences give no seeing element.
    const Expected expected[] = {
        {u"oal:PlanetTargetType"_s, u"Jupiter"_s, u"2"_s},
        {u"oal:PlanetTargetType"_s, u"Venus"_s, u"1"_s},
        {u""_s, u"M42"_s, u"5"_s},
        {u""_s, u"Lune et Jupiter"_s, u"4"_s},
        {u""_s, u"Marseille"_s, u""_s},
        {u"oal:SunTargetType"_s, u"Sun"_s, u""_s},
        {u"oal:PlanetTargetType"_s, u"Saturn"_s, u"2"_s},
        {u"oal:PlanetTargetType"_s, u"Jupiter"_s, u"2"_s},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].path.toStdString());
        const OalObservation& o = file.observations[i];
        ASSERT_EQ(file.targets.count(o.target), 1u);
        const OalTarget& target = file.targets.at(o.target);
        EXPECT_EQ(target.type, expected[i].type);
        EXPECT_EQ(target.name, expected[i].name);
        EXPECT_EQ(target.observer, file.observerId);
        EXPECT_EQ(o.seeing, expected[i].seeing);
        EXPECT_EQ(o.begin, u"2003-12-06T22:05:00"_s);
        EXPECT_EQ(o.lang, u"fr"_s);
        // Record 4 has no AVI file, so it has no image element.
        EXPECT_EQ(o.image, i == 4 ? QString() : u"C:\\Captures\\jupiter1.avi"_s);
    }
    // One target per body or title.
    EXPECT_EQ(file.targets.size(), 7u);
    EXPECT_EQ(file.observations[0].target, file.observations[7].target);

    // The result holds every other value; the title when the target's name
    // is not it, the turbulence when it gives no seeing.
    EXPECT_EQ(file.observations[0].description, kExampleResult);
    EXPECT_TRUE(file.observations[1].description.startsWith(u"Titre : VÉNUS au crépuscule\nTélescope : "_s));
    EXPECT_FALSE(file.observations[2].description.contains(u"Titre"_s));
    // The control bytes read back as U+FFFD, and the CR LF reads back as one LF.
    EXPECT_TRUE(file.observations[2].description.endsWith(u"Commentaire : bip\uFFFD et\nfin\uFFFD"_s));
    // An empty turbulence gives no seeing, so its empty Turbulence line stays in the result.
    EXPECT_TRUE(file.observations[4].description.contains(u"\nTurbulence : \nNuage : "_s));
    EXPECT_TRUE(file.observations[4].description.contains(u"Télescope : <Newton & \"200\">\n"_s));
    EXPECT_TRUE(file.observations[5].description.contains(u"\nTurbulence : mauvaise\n"_s));
    // Faible (2) became the seeing, so no Turbulence line is repeated in the result.
    EXPECT_FALSE(file.observations[0].description.contains(u"Turbulence"_s));
}

// Records with an invalid date or time are dropped and counted in withoutMoment. Their targets go
// with them, leaving only Mars.
TEST(LogbookOal, ObservationsWithoutTheirMomentAreLeftOut)
{
    std::vector<LogbookRecord> records = {withTitle(u"Jupiter"_s), withTitle(u"Mars"_s), withTitle(u"Saturne"_s)};
    records[0].values.date.SetStatus(COleDateTime::invalid);
    records[2].values.time.SetStatus(COleDateTime::invalid);
    const OalExport oal = LogbookOal(RecordPointers(records), {u"A"_s, u"B"_s});
    EXPECT_EQ(SchemaComplaints(oal.xml), "");
    EXPECT_EQ(oal.withoutMoment, 2);
    const OalFile file = readOal(oal.xml);
    ASSERT_EQ(file.observations.size(), 1u);
    EXPECT_EQ(file.targets.size(), 1u);
    EXPECT_EQ(file.targets.begin()->second.name, u"Mars"_s);

    // Nothing to export is still a valid file.
    EXPECT_EQ(SchemaComplaints(LogbookOal({}, {QString(), QString()}).xml), "");
}

// Shows that the check is not lenient: a seeing of 7 and a scope with no aperture are both edits
// the schema forbids, and each draws complaints.
TEST(LogbookOal, TheSchemaCheckRefusesWhatTheSchemaForbids)
{
    const LogbookRecord r = withTitle(u"Jupiter"_s);
    const QByteArray valid = LogbookOal({&r}, {u"A"_s, u"B"_s}).xml;
    ASSERT_EQ(SchemaComplaints(valid), "");
    QByteArray badSeeing = valid;
    badSeeing.replace("<seeing>2</seeing>", "<seeing>7</seeing>");
    EXPECT_NE(SchemaComplaints(badSeeing), "");
    QByteArray scopeWithoutAperture = valid;
    scopeWithoutAperture.replace("<scopes/>",
                                 "<scopes><scope id=\"s\" xsi:type=\"oal:scopeType\"><model>Newton 200</model>"
                                 "<focalLength>1000</focalLength></scope></scopes>");
    EXPECT_NE(SchemaComplaints(scopeWithoutAperture), "");
}

// Body names match in French or English regardless of case, even when repeated or followed by
// other text. A word such as Saturnales, two different bodies, or no body gives an empty name.
TEST(LogbookOal, BodiesNamedInTitles)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {u"Soleil"_s, u"Sun"_s},          {u"Sun spots"_s, u"Sun"_s},
        {u"la Lune"_s, u"Moon"_s},        {u"MOON"_s, u"Moon"_s},
        {u"Mercure"_s, u"Mercury"_s},     {u"mercury"_s, u"Mercury"_s},
        {u"Vénus"_s, u"Venus"_s},         {u"Mars"_s, u"Mars"_s},
        {u"Jupiter"_s, u"Jupiter"_s},     {u"Saturne"_s, u"Saturn"_s},
        {u"Uranus"_s, u"Uranus"_s},       {u"Neptune"_s, u"Neptune"_s},
        {u"Jupiter-GRS"_s, u"Jupiter"_s}, {u"Jupiter, Jupiter"_s, u"Jupiter"_s},
        {u"Marseille"_s, u""_s},          {u"Saturnales"_s, u""_s},
        {u"Lune et Mars"_s, u""_s},       {u"M42"_s, u""_s},
        {QString(), QString()},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(SolarSystemBodyOf(title).name, name) << title.toStdString();
    EXPECT_EQ(SolarSystemBodyOf(u"Lune"_s).type, u"MoonTargetType"_s);
    EXPECT_EQ(SolarSystemBodyOf(u"Soleil"_s).type, u"SunTargetType"_s);
    EXPECT_EQ(SolarSystemBodyOf(u"Mars"_s).type, u"PlanetTargetType"_s);

    // Only a number from 1 to 5 in parentheses gives a seeing, as in "(3) " giving 3. Anything
    // else, including 0, 6, 10 or no number at all, gives 0.
    const std::vector<std::pair<QString, int>> turbulences = {
        {u"Nulle (1)"_s, 1}, {u"Faible (2)"_s, 2}, {u"Acceptable (3)"_s, 3}, {u"Moyenne (4)"_s, 4}, {u"Forte (5)"_s, 5},
        {u"(3) "_s, 3},      {u"Forte (6)"_s, 0},  {u"Forte (0)"_s, 0},      {u"Forte (10)"_s, 0},  {u"Forte"_s, 0},
        {u""_s, 0},
    };
    for (const auto& [turbulence, seeing] : turbulences)
        EXPECT_EQ(SeeingOfTurbulence(turbulence), seeing) << turbulence.toStdString();
}

// WriteExport replaces a file whole, reports a missing folder as CannotOpen, and keeps the old
// file when the write fails.
TEST(LogbookExport, WrittenWholeOrNotAtAll)
{
    ScopedWorkDir dir;
    writeBytes("export.csv", "old");
    EXPECT_EQ(WriteExport("export.csv", "new"), TextSaveResult::Saved);
    EXPECT_EQ(readBytes("export.csv"), "new");
    EXPECT_EQ(WriteExport("missing folder/export.csv", "new"), TextSaveResult::CannotOpen);

    // A disk that fills up halfway leaves the old file as it was.
    WholeFileCalls& calls = WholeFileSystemCalls();
    // The real calls are copied and then put back right after the export, so the checks and any
    // later code use the real file system.
    const WholeFileCalls real = calls;
    // Both write and pwrite fail with ENOSPC, so the export fails whichever of the two the writer
    // uses.
    calls.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    calls.pwrite = [](int, const void*, size_t, off_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const TextSaveResult result = WriteExport("export.csv", QByteArray(100000, 'x'));
    calls = real;
    EXPECT_EQ(result, TextSaveResult::WriteFailed);
    // The file still holds "new" from the first call, not a partial copy of the failed one.
    EXPECT_EQ(readBytes("export.csv"), "new");
}
