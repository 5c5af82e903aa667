/*
 * Reads the data index through a TIniDatei pointer that may be null, and falls back to defaults
 * when it is. It also builds item section names and cache file names from family, maker key and
 * item number: upper case for sections, capitalised for files.
 */
#include "mainwindow/Datenindex.h"

#include "platform/Dateien.h"
#include "platform/IniDatei.h"

#include <QRegularExpression>

namespace {

QString lesen(const TIniDatei* index, const QString& section, const QString& key) {
    return index ? index->ReadString(section, key, QString()) : QString();
}

} // namespace

namespace Datenindex {

// Maker keys sit in section BUECHER as BUCH1, BUCH2 and so on, and the title of number n sits
// under BUCHnTITEL.
QString Herstellerschluessel(const TIniDatei* index, int n) {
    return lesen(index, "BUECHER", "BUCH" + QString::number(n));
}

QString Herstellertitel(const TIniDatei* index, int n) {
    return lesen(index, "BUECHER", "BUCH" + QString::number(n) + "TITEL");
}

// An empty key gives an empty name.
QString Herstellername(const QString& schluessel) {
    return schluessel.mid(1);
}

// The name is trimmed first, so a name of only blanks fails; an '=', a bracket, CR, LF or a
// leading ';' also rules it out.
bool NameAlsSchluesselMoeglich(const QString& name) {
    static const QRegularExpression verboten(QStringLiteral("[=\\[\\]\\r\\n]"));
    const QString n = name.trimmed();
    return !n.isEmpty() && !n.contains(verboten) && !n.startsWith(u';');
}

int Version(const TIniDatei* index) {
    return index ? index->ReadInteger("Einstellungen", "Version", 1) : 1;
}

// For example, Prospekt with key "X" and i = 3 gives "PROSPEKTX3".
QString Abschnitt(TKatalogArt art, const QString& schluessel, int i) {
    const QString familie = art == TKatalogArt::Katalog ? "KATALOG" : "PROSPEKT";
    return familie + schluessel + QString::number(i);
}

TKatalogEintrag Eintrag(const TIniDatei* index, TKatalogArt art, const QString& schluessel, int i) {
    TKatalogEintrag eintrag;
    if (!index)
        return eintrag;
    const QString abschnitt = Abschnitt(art, schluessel, i);
    eintrag.Bild = index->ReadString(abschnitt, "BILD", QString());
    eintrag.Url = index->ReadString(abschnitt, "URL", QString());
    eintrag.Version = index->ReadInteger(abschnitt, "VERSION", 1);
    return eintrag;
}

bool SichererSchluessel(const QString& schluessel) {
    return Dateien::SichererName(schluessel) && !schluessel.contains(QLatin1String(".."));
}

// The key is checked before it becomes part of a path; an unsafe key yields an empty string.
QString CacheDatei(const QString& ordner, TKatalogArt art, const QString& schluessel, int i,
                   const QString& endung) {
    if (!SichererSchluessel(schluessel))
        return {};
    const QString familie = art == TKatalogArt::Katalog ? "Katalog" : "Prospekt";
    return Dateien::PfadImOrdner(ordner, familie + schluessel + QString::number(i) + endung);
}

} // namespace Datenindex
