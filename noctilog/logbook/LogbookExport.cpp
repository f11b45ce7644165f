/*
 * Builds the logbook's export bytes: a semicolon-separated UTF-8 table, and an OpenAstronomyLog
 * XML document written with QXmlStreamWriter. Both walk the records in the order given and take
 * each field in kLogOrder, turning the log's Windows-1252 strings into Unicode. For the XML,
 * records are first grouped into targets: by solar system body when SolarSystemBodyOf finds
 * exactly one in the title, and by the title otherwise. Each observation then points at its
 * target's id. The observer can be prefilled from the account's GECOS field, and WriteExport hands
 * the finished bytes to ReplaceFileContent.
 */
#include "noctilog/logbook/LogbookExport.h"

#include "noctilog/log/ObservationLog.h"
#include "noctilog/logbook/Logbook.h"
#include "noctilog/res/Texts.h"
#include "platform/core/Windows1252.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <map>

#include <pwd.h>
#include <unistd.h>

namespace {

QString unicode(const CString& text) { return cp1252::toUnicode(text.str()); }

// ---------------------------------------------------------------- CSV

void addField(QByteArray& line, const QString& value)
{
    // A separator goes before the value whenever the line already holds something.
    if (!line.isEmpty())
        line += ';';
    const QByteArray bytes = value.toUtf8();
    // A value with no separator, quote or line break goes in as it is.
    if (!bytes.contains(';') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n')) {
        line += bytes;
        return;
    }
    QByteArray quoted = bytes;
    // Quotes are doubled and the whole value is wrapped in quotes, so a"b; becomes "a""b;".
    quoted.replace('"', "\"\"");
    line += '"' + quoted + '"';
}

QString dateText(const COleDateTime& date)
{
    // An invalid date or time gives an empty field rather than a made-up value.
    if (date.GetStatus() != COleDateTime::valid)
        return QString();
    return QDate(date.GetYear(), date.GetMonth(), date.GetDay()).toString(QStringLiteral(u"yyyy-MM-dd"));
}

QString timeText(const COleDateTime& time)
{
    if (time.GetStatus() != COleDateTime::valid)
        return QString();
    return QTime(time.GetHour(), time.GetMinute(), time.GetSecond()).toString(QStringLiteral(u"hh:mm:ss"));
}

// ---------------------------------------------------------------- OpenAstronomyLog

// XML 1.0 holds no control character but tab, LF and CR; a line break is LF.
QString xmlText(QString text)
{
    // CR LF is replaced first so that it becomes one LF rather than two; a lone CR then becomes LF
    // as well. For example a, CR, LF, b, CR, c becomes a, LF, b, LF, c.
    text.replace(QStringLiteral(u"\r\n"), QStringLiteral(u"\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Any other character below 0x20 becomes U+FFFD, which XML accepts.
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            c = QChar(QChar::ReplacementCharacter);
    return text;
}

// A solar system body: up to two folded words that name it, with a null pointer in an unused slot,
// plus its English name and its SolarSystem type.
struct Body {
    const char16_t* words[2];
    const char16_t* name;
    const char16_t* type;
};

const Body kBodies[] = {
    {{u"soleil", u"sun"}, u"Sun", u"SunTargetType"},
    {{u"lune", u"moon"}, u"Moon", u"MoonTargetType"},
    {{u"mercure", u"mercury"}, u"Mercury", u"PlanetTargetType"},
    {{u"venus", nullptr}, u"Venus", u"PlanetTargetType"},
    {{u"mars", nullptr}, u"Mars", u"PlanetTargetType"},
    {{u"jupiter", nullptr}, u"Jupiter", u"PlanetTargetType"},
    {{u"saturne", u"saturn"}, u"Saturn", u"PlanetTargetType"},
    {{u"uranus", nullptr}, u"Uranus", u"PlanetTargetType"},
    {{u"neptune", nullptr}, u"Neptune", u"PlanetTargetType"},
};

// The result's text: "Label : value" for every value the observation does not
// carry elsewhere, in the log's order.
QString resultText(const ObservationValues& v, const QString& targetName, bool seeingGiven)
{
    QStringList lines;
    for (const FormField* field : kLogOrder) {
        switch (field->log.format) {
        case LogFormat::Date:
        case LogFormat::TimeOfDay: continue; // the moment
        default: break;
        }
        if (field->value.text == &ObservationValues::aviFile) // the image
            continue;
        // The title line is dropped when it equals the target's name, as it does for every title
        // that gave no body.
        if (field->value.text == &ObservationValues::title && unicode(v.title) == targetName)
            continue;
        // The turbulence line is dropped only when it has become the seeing element.
        if (field->value.text == &ObservationValues::turbulence && seeingGiven)
            continue;
        lines << unicode(LogValueName(*field) + " : " + NamedValueText(*field, v));
    }
    // The lines are joined with LF and passed through xmlText, so control characters in a value
    // cannot break the XML.
    return xmlText(lines.join(QLatin1Char('\n')));
}

// A field's value in a CSV line: the date as yyyy-mm-dd, the time as hh:mm:ss.
QString csvValue(const FormField& field, const ObservationValues& values)
{
    switch (field.log.format) {
    case LogFormat::Date: return dateText(field.dateTime(values));
    case LogFormat::TimeOfDay: return timeText(field.dateTime(values));
    default: break;
    }
    return unicode(NamedValueText(field, values));
}

} // namespace

QByteArray LogbookCsv(const std::vector<const LogbookRecord*>& records)
{
    QByteArray csv("\xEF\xBB\xBF");
    QByteArray head;
    for (const FormField* field : kLogOrder)
        addField(head, unicode(LogValueName(*field)));
    addField(head, cp1252::toUnicode(LogbookText::kFileName));
    csv += head + "\r\n";
    for (const LogbookRecord* record : records) {
        QByteArray row;
        for (const FormField* field : kLogOrder)
            addField(row, csvValue(*field, record->values));
        // The record's path, relative to the folder, closes each row.
        addField(row, record->path);
        csv += row + "\r\n";
    }
    return csv;
}

SolarSystemBody SolarSystemBodyOf(const QString& title)
{
    const Body* named = nullptr;
    // The title is folded as for the search, then split on runs of anything but letters and
    // digits, so a body named inside punctuation, as in (Mars), is still a word.
    const QString folded = QString::fromStdString(FoldForSearch(title));
    for (const QString& word :
         folded.split(QRegularExpression(QStringLiteral(u"[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts)) {
        for (const Body& body : kBodies) {
            for (const char16_t* w : body.words) {
                if (!w || word != QStringView(w))
                    continue;
                // A second, different body means the title names several, which gives no body. The
                // same body named twice, say in both languages, still counts as one.
                if (named && named != &body)
                    return {};
                named = &body;
            }
        }
    }
    if (!named)
        return {};
    return {QString::fromUtf16(named->name), QString::fromUtf16(named->type)};
}

int SeeingOfTurbulence(const QString& turbulence)
{
    const QString text = turbulence.trimmed();
    // The text needs at least three characters ending in "(", a digit and ")": "Bonne (3)" gives
    // 3, while "(6)" and "(12)" give 0.
    if (text.size() < 3 || !text.endsWith(QLatin1Char(')')) || text[text.size() - 3] != QLatin1Char('('))
        return 0;
    const QChar digit = text[text.size() - 2];
    return digit >= QLatin1Char('1') && digit <= QLatin1Char('5') ? digit.digitValue() : 0;
}

OalExport LogbookOal(const std::vector<const LogbookRecord*>& records, const OalObserver& observer)
{
    OalExport result;
    const QString ns = QString::fromLatin1(kOalNamespace);
    const QString xsi = QStringLiteral(u"http://www.w3.org/2001/XMLSchema-instance");
    const QString observerId = QStringLiteral(u"observer");

    // One target per body or title, in the order of their first observation.
    struct Target {
        QString id;
        QString name;
        QString type; // empty: the base type
    };
    std::vector<Target> targets;
    // Targets are keyed by type and name, so a base-type title and a body with the same name stay
    // apart, and repeated titles share one target.
    std::map<std::pair<QString, QString>, size_t> targetIndex;
    std::vector<std::pair<const LogbookRecord*, size_t>> observations;
    for (const LogbookRecord* record : records) {
        const ObservationValues& v = record->values;
        // A record without a valid date and time cannot have a begin element, so it is counted and
        // skipped before any target is made for it.
        if (v.date.GetStatus() != COleDateTime::valid || v.time.GetStatus() != COleDateTime::valid) {
            ++result.withoutMoment;
            continue;
        }
        const QString title = unicode(v.title);
        const SolarSystemBody body = SolarSystemBodyOf(title);
        const Target target =
            body.name.isEmpty() ? Target{QString(), title, QString()} : Target{QString(), body.name, body.type};
        const auto key = std::make_pair(target.type, target.name);
        auto found = targetIndex.find(key);
        if (found == targetIndex.end()) {
            targets.push_back(target);
            // Ids follow first appearance: target1, target2 and so on.
            targets.back().id = QStringLiteral(u"target%1").arg(targets.size());
            found = targetIndex.emplace(key, targets.size() - 1).first;
        }
        observations.emplace_back(record, found->second);
    }

    QXmlStreamWriter xml(&result.xml);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeNamespace(ns, QStringLiteral(u"oal"));
    xml.writeNamespace(xsi, QStringLiteral(u"xsi"));
    xml.writeStartElement(ns, QStringLiteral(u"observations"));
    xml.writeAttribute(QStringLiteral(u"version"), QStringLiteral(u"2.1"));

    // The schema's own elements are unqualified.
    xml.writeStartElement(QStringLiteral(u"observers"));
    xml.writeStartElement(QStringLiteral(u"observer"));
    xml.writeAttribute(QStringLiteral(u"id"), observerId);
    xml.writeTextElement(QStringLiteral(u"name"), xmlText(observer.firstName));
    xml.writeTextElement(QStringLiteral(u"surname"), xmlText(observer.name));
    xml.writeEndElement();
    xml.writeEndElement();
    // A site needs its coordinates, a session its site: the log has neither.
    xml.writeEmptyElement(QStringLiteral(u"sites"));
    xml.writeEmptyElement(QStringLiteral(u"sessions"));

    xml.writeStartElement(QStringLiteral(u"targets"));
    for (const Target& target : targets) {
        xml.writeStartElement(QStringLiteral(u"target"));
        xml.writeAttribute(QStringLiteral(u"id"), target.id);
        // Only bodies get an xsi:type; a title's target keeps the base type.
        if (!target.type.isEmpty())
            xml.writeAttribute(xsi, QStringLiteral(u"type"), QStringLiteral(u"oal:") + target.type);
        // Named by the observer's own log, not taken from a catalogue.
        xml.writeTextElement(QStringLiteral(u"observer"), observerId);
        xml.writeTextElement(QStringLiteral(u"name"), xmlText(target.name));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Scopes need an aperture and a focal length, eyepieces a focal length,
    // lenses a factor, filters a kind, imagers their pixels: the log says none
    // of these, so the equipment stays in each result's text.
    for (const char16_t* container : {u"scopes", u"eyepieces", u"lenses", u"filters", u"imagers"})
        xml.writeEmptyElement(QString::fromUtf16(container));

    int number = 0;
    for (const auto& [record, targetAt] : observations) {
        const ObservationValues& v = record->values;
        const int seeing = SeeingOfTurbulence(unicode(v.turbulence));
        xml.writeStartElement(QStringLiteral(u"observation"));
        // Ids run observation1, observation2 and so on over the records kept.
        xml.writeAttribute(QStringLiteral(u"id"), QStringLiteral(u"observation%1").arg(++number));
        xml.writeTextElement(QStringLiteral(u"observer"), observerId);
        xml.writeTextElement(QStringLiteral(u"target"), targets[targetAt].id);
        // The log's local time, with no zone: the log names none.
        xml.writeTextElement(QStringLiteral(u"begin"),
                             LogbookMoment(v).toString(QStringLiteral(u"yyyy-MM-ddThh:mm:ss")));
        // No seeing element is written when the turbulence gave 0, and its text then stays in the
        // description.
        if (seeing > 0)
            xml.writeTextElement(QStringLiteral(u"seeing"), QString::number(seeing));
        xml.writeStartElement(QStringLiteral(u"result"));
        xml.writeAttribute(QStringLiteral(u"lang"), QStringLiteral(u"fr"));
        xml.writeTextElement(QStringLiteral(u"description"), resultText(v, targets[targetAt].name, seeing > 0));
        xml.writeEndElement();
        // The image element is written only when the log names an AVI file.
        if (!v.aviFile.IsEmpty())
            xml.writeTextElement(QStringLiteral(u"image"), xmlText(unicode(v.aviFile)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return result;
}

OalObserver ObserverFromFullName(const QString& fullName)
{
    const QString name = fullName.simplified();
    // simplified trims and collapses whitespace, so the first space is the only split point: "A B
    // C" gives "A" and "B C", and a single word gives itself and an empty name.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {name, QString()};
    return {name.left(blank), name.mid(blank + 1)};
}

OalObserver ObserverOfThisAccount()
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A failed lookup, a missing entry or a missing GECOS field gives empty names.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return {};
    // The GECOS field: the full name, then other facts after commas.
    const QString gecos = QString::fromLocal8Bit(found->pw_gecos);
    // Only the part before the first comma is taken; with no comma, the whole field is used.
    return ObserverFromFullName(gecos.section(QLatin1Char(','), 0, 0));
}

TextSaveResult WriteExport(const CString& path, const QByteArray& bytes)
{
    // The QByteArray's bytes are passed as a view, without a copy.
    return ReplaceFileContent(path, std::string_view(bytes.constData(), size_t(bytes.size())));
}
