// Reading back what the logbook exports, for the unit tests and the window's
// tests alike: a CSV text read by RFC 4180 (with ";"), and an
// OpenAstronomyLog file checked by xmllint against the schema with its
// extensions.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#ifndef OAL_SCHEMA
#error "OAL_SCHEMA names the OpenAstronomyLog schema with the SolarSystem and Imaging extensions"
#endif

struct CsvText {
    std::vector<std::vector<QString>> rows;
    std::string fault; // empty when the text keeps every rule
};

// The rows of a CSV text (without its byte-order mark): ";" between fields,
// CR LF after every line, quoted fields with their quotes doubled.
inline CsvText ReadCsv(const QByteArray& bytes)
{
    CsvText csv;
    std::vector<QString> row;
    QByteArray field;
    bool quoted = false, wasQuoted = false;
    const auto fault = [&csv](const std::string& what) {
        if (csv.fault.empty())
            csv.fault = what;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            if (!field.isEmpty() || wasQuoted)
                fault("a quote inside a field at byte " + std::to_string(i));
            quoted = wasQuoted = true;
        } else if (c == ';' || c == '\r') {
            row.push_back(QString::fromUtf8(field));
            field.clear();
            wasQuoted = false;
            if (c == '\r') {
                if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
                    fault("a CR alone at byte " + std::to_string(i));
                ++i;
                csv.rows.push_back(row);
                row.clear();
            }
        } else {
            if (c == '\n')
                fault("a line ended by LF alone at byte " + std::to_string(i));
            field += c;
        }
    }
    if (quoted)
        fault("a quote left open");
    if (!row.empty() || !field.isEmpty())
        fault("the last line has no CR LF");
    return csv;
}

// What xmllint says of the file against the schema with its extensions; empty
// when the file is valid.
inline std::string SchemaComplaints(const QByteArray& xml)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("export.xml")).toStdString();
    std::ofstream(path, std::ios::binary).write(xml.constData(), std::streamsize(xml.size()));
    const std::string command = "xmllint --noout --schema '" OAL_SCHEMA "' '" + path + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "xmllint could not be started";
    std::string output;
    char block[512];
    for (size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
        output.append(block, n);
    const int status = ::pclose(pipe);
    if (status == 0 && output.find(" validates") != std::string::npos)
        return {};
    return output.empty() ? "xmllint failed without a word" : output;
}
