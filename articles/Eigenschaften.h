#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Article options as the back end describes them: one definition a line of the option list
// ("ListenCode", entity-decoded), each line a comma text. Window-free, so that every dialog
// and caller reads them alike.

// The kinds of option row a definition asks for.
enum class TEigenschaftsArt { FesteListe, Liste, Text, Andere };

// One definition: the fields of one line, counted from 0. Field 1 is the option's name,
// field 2 the kind, field 3 the choices separated by ";", field 5 the value to preselect.
struct TEigenschaftsDefinition {
    QStringList Felder;

    static TEigenschaftsDefinition Lesen(const QString& zeile);

    // "" beyond the last field.
    QString Feld(int n) const { return Felder.value(n); }
    QString Name() const { return Feld(1); }
    QString Art() const { return Feld(2); }
    QString Auswahl() const { return Feld(3); }
    QString Vorgabe() const { return Feld(5); }

    // The cells of a definition table row with this many columns: fields beyond the last
    // column are dropped, an empty field is kept as one blank, missing fields stay "".
    QStringList Zellen(int spalten) const;
};

// Splits a text into lines at CR LF, CR or LF; a break at the very end adds no line, an
// empty line in between stays.
QStringList EigenschaftsZeilen(const QString& text);
// The definitions of an entity-decoded option list, one per line (an empty line gives a
// definition without fields).
QList<TEigenschaftsDefinition> DefinitionenLesen(const QString& liste);

// Comma text: blanks and control characters before a field are skipped; a field in double
// quotes runs to the closing quote (a doubled quote stands for one); any other field ends
// at a comma, a blank or a control character. Blanks after a field and after its comma are
// skipped; two commas give an empty field, a comma at the very end a final empty one.
QStringList KommaFelder(const QString& zeile);

// The choices of a definition: each part before a ";" trimmed (an empty part gives an empty
// choice), the rest after the last ";" trimmed when it is not empty.
QStringList Auswahlen(const QString& werte);

// The kind field, trimmed and in upper case: "FESTE LISTE", "LISTE", "TEXT" or another.
TEigenschaftsArt EigenschaftsArt(const QString& art);

// One chosen option value: the option's name in lower case and the chosen text, held as the
// line name + TAB + value.
struct TEigenschaftsWert {
    QString Name;
    QString Wert;

    static TEigenschaftsWert Aus(const QString& optionsname, const QString& wert);
    QString Zeile() const { return Name + '\t' + Wert; }

    // Every line split at its first tab; lines without a tab are ignored.
    static QList<TEigenschaftsWert> ZeilenLesen(const QString& text);
};
