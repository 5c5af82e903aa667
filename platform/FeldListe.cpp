/*
 * Keeps request fields in insertion order in felder, with stellen mapping each case-folded name to
 * its index; Setzen keeps both in step, and Zeilen and FormKodiert serialize felder in that order.
 */
#include "platform/FeldListe.h"

namespace {

// The unreserved bytes that form encoding passes through as they are; every other byte except the
// blank is escaped.
bool Unveraendert(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

// Percent-encodes the UTF-8 bytes of the text; a blank becomes "+".
QByteArray FormTeil(const QString& text) {
    static const char ziffern[] = "0123456789ABCDEF";
    QByteArray ergebnis;
    for (char c : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if (Unveraendert(c)) {
            ergebnis.append(c);
        } else if (c == ' ') {
            ergebnis.append('+');
        } else {
            ergebnis.append('%');
            // Each escaped byte becomes two upper-case hex digits, high nibble first: '&' (0x26)
            // gives "%26".
            ergebnis.append(ziffern[b >> 4]);
            ergebnis.append(ziffern[b & 0x0F]);
        }
    }
    return ergebnis;
}

} // namespace

void TFeldListe::Setzen(const QString& name, const QString& wert) {
    const int i = Index(name);
    if (wert.isEmpty()) {
        if (i < 0)
            return;
        felder.removeAt(i);
        // Removing a field shifts every later index down by one, so the whole map is rebuilt
        // rather than patched.
        stellen.clear();
        for (int k = 0; k < felder.size(); ++k)
            stellen.insert(Schluessel(felder.at(k).first), k);
    } else if (i >= 0) {
        felder[i].second = wert;
    } else {
        // The index is taken before the append, so it equals the new field's place.
        stellen.insert(Schluessel(name), static_cast<int>(felder.size()));
        felder.append({name, wert});
    }
}

QString TFeldListe::Wert(const QString& name) const {
    const int i = Index(name);
    return i >= 0 ? felder.at(i).second : QString();
}

int TFeldListe::Count() const {
    return static_cast<int>(felder.size());
}

QString TFeldListe::Name(int i) const {
    return felder.at(i).first;
}

QString TFeldListe::Wert(int i) const {
    return felder.at(i).second;
}

QStringList TFeldListe::Zeilen() const {
    QStringList zeilen;
    for (const auto& feld : felder)
        zeilen.append(feld.first + u'=' + feld.second);
    return zeilen;
}

QByteArray TFeldListe::FormKodiert() const {
    QByteArray body;
    for (const auto& feld : felder) {
        if (!body.isEmpty())
            body.append('&');
        body.append(FormTeil(feld.first));
        body.append('=');
        body.append(FormTeil(feld.second));
    }
    return body;
}

// -1 when the case-folded name is absent from stellen.
int TFeldListe::Index(const QString& name) const {
    return stellen.value(Schluessel(name), -1);
}
