#pragma once

#include "platform/Fehler.h"

#include <QString>
#include <QStringList>

class EIniFehler : public EFehler {
    using EFehler::EFehler;
};

// A settings file with the rules of Windows INI files. Every call reads or writes the file
// itself; nothing is kept in memory, so a value written here is seen by the next read
// anywhere, other programs included.
//
// - Section and key names are compared without regard to case and with surrounding blanks
//   dropped; the first matching section and, in it, the first matching key win.
// - Values lose surrounding blanks and one pair of enclosing double or single quotes.
// - A missing file, section or key reads as the default; the first write creates the file.
// - Writing keeps every other line (comments, blank and unreadable lines) in its order; an
//   existing key is replaced in place, a new key follows the last key of its section, a new
//   section goes to the end of the file. The file is replaced in one step (temporary file
//   and rename); a failed write throws EIniFehler and leaves the old file as it was.
// - Bytes are Windows-1252, lines end with CR LF (LF alone is read as well). A file that
//   starts with a UTF-8 byte-order mark is read as UTF-8 and written back the same way.
// - A line break in a written value becomes a blank. Names that are empty or hold "=",
//   "[", "]" or a line break (and keys starting with ";", which would read as comments)
//   are refused with EIniFehler.
class TIniDatei {
public:
    explicit TIniDatei(QString dateiName);

    const QString& FileName() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The whole value must be a decimal integer with an optional sign; anything else is def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // An integer other than 0 is true; a value that is no integer is def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // Written as "1" or "0".
    void WriteBool(const QString& section, const QString& key, bool value);

    // Whether a header line of the section is present (even without keys).
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The key names of the section in file order, each name once.
    QStringList ReadSection(const QString& section) const;
    // Removes every section of that name with all its lines.
    void EraseSection(const QString& section);
    // Removes every line of the key in its section.
    void DeleteKey(const QString& section, const QString& key);

private:
    QString datei;
};
