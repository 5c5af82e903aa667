/*
 * Builds the byte bodies of canned back-end answers. Every XML answer starts with the same
 * declaration and wraps a Kopf header in an Antwort root. ListenAntwort adds Datensatz records
 * after the header, Projektliste fills ListenAntwort with generated projects, and JpegBild encodes
 * a picture of one colour.
 */
#include "welt/Antworten.h"

#include <QBuffer>
#include <QImage>

namespace {

const QByteArray xmlKopf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

QByteArray text(const QString& wert) {
    // Escapes &, <, > and quotes once, so "A&B" is written as A&amp;B; element names are not
    // escaped.
    return wert.toHtmlEscaped().toUtf8();
}

QByteArray elemente(const TFelder& felder) {
    QByteArray xml;
    for (const auto& [name, wert] : felder)
        xml += "<" + name.toUtf8() + ">" + text(wert) + "</" + name.toUtf8() + ">";
    return xml;
}

} // namespace

QByteArray DetailAntwort(const TFelder& felder) {
    return NurKopf(elemente(felder));
}

QByteArray ListenAntwort(const QList<TFelder>& datensaetze, const QString& anzahl,
                         const TFelder& kopf) {
    // Only a null anzahl (the default {}) falls back to the record count; an empty but non-null
    // string is written as an empty element.
    const QString zahl = anzahl.isNull() ? QString::number(datensaetze.size()) : anzahl;
    QByteArray xml = xmlKopf + "<Antwort><Kopf><Fehler>0</Fehler><Fehlermeldung></Fehlermeldung>" +
                     "<Datensaetze>" + text(zahl) + "</Datensaetze>" + elemente(kopf) + "</Kopf>";
    for (const TFelder& satz : datensaetze)
        xml += "<Datensatz>" + elemente(satz) + "</Datensatz>";
    return xml + "</Antwort>";
}

QByteArray Projektliste(int gesamt, int von, int anzahl) {
    QList<TFelder> datensaetze;
    for (int i = 0; i < anzahl; ++i) {
        // IDs count up from von, so von 11 with anzahl 3 gives 11, 12 and 13.
        const QString id = QString::number(von + i);
        datensaetze << TFelder{{"ID", id},
                               {"FarbeSchrift", "0"},
                               {"FarbeHintergrund", "16777215"},
                               {"Dokumentenbezeichnung", "Angebot"},
                               {"Datum", "01.02.2024"},
                               {"Kundenanschrift", "Kunde " + id},
                               {"Komission", "Kom " + id},
                               {"BetragNetto", "12,50"},
                               {"Sachbearbeiter", "Frau Berg"},
                               {"Lieferart", "1"}};
    }
    // gesamt goes into DatensaetzeGefiltert, while Datensaetze counts only the records on this
    // page.
    return ListenAntwort(datensaetze, {}, {{"DatensaetzeGefiltert", QString::number(gesamt)}});
}

QByteArray NurKopf(const QByteArray& innen) {
    return xmlKopf + "<Antwort><Kopf>" + innen + "</Kopf></Antwort>";
}

QByteArray JpegBild(const QColor& farbe, int breite, int hoehe, int qualitaet) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG", qualitaet);
    return daten;
}
