#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

// Canned answers as the stand-in back end builds them, for scenario rules.

// Elements in order: name and text.
using TFelder = QList<QPair<QString, QString>>;

// A detail answer: the header record holds these elements and nothing else (so "Fehler"
// and "Fehlermeldung" only where given). Texts are given as the server stores them and
// escaped once for XML.
QByteArray DetailAntwort(const TFelder& felder);
// A list answer: header "Fehler" 0, an empty "Fehlermeldung", "Datensaetze" (the number of
// records, or `anzahl` where given), then the further elements of `kopf`; then one
// <Datensatz> per record.
QByteArray ListenAntwort(const QList<TFelder>& datensaetze, const QString& anzahl = {},
                         const TFelder& kopf = {});
// A project list answer: header with the total, records with ID von, von + 1, ... of open
// projects ("Kunde " + ID, "Kom " + ID, 12,50).
QByteArray Projektliste(int gesamt, int von, int anzahl);
// An answer that is nothing but a header with this XML inside, as it stands.
QByteArray NurKopf(const QByteArray& innen);

// A JPEG picture of one colour; qualitaet as QImage::save takes it (-1: Qt's default).
QByteArray JpegBild(const QColor& farbe, int breite, int hoehe, int qualitaet = -1);
