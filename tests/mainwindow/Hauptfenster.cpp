#include "Hauptfenster.h"

#include "mainwindow/MainForm.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Shell.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace {} // namespace

TSzenario& TSzenario::Antwort(const QString& pfad, const QByteArray& body, const QString& typ,
                              int mal, const QString& feld, const QString& wert) {
    datei.Hinzufuegen(
        {.Pfad = pfad, .Typ = typ, .Body = body, .Feld = feld, .Wert = wert, .Mal = mal});
    return *this;
}

TSzenario& TSzenario::Status(const QString& pfad, int status, int mal) {
    datei.Hinzufuegen({.Pfad = pfad, .Status = status, .Mal = mal});
    return *this;
}

QByteArray TSzenario::Datei() const {
    return datei.Inhalt();
}

QByteArray Jpeg(const QColor& farbe, int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG");
    return daten;
}

QByteArray Projektliste(int gesamt, int von, int anzahl) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>0</Fehler>"
                     "<Fehlermeldung></Fehlermeldung><Datensaetze>" +
                     QByteArray::number(anzahl) + "</Datensaetze><DatensaetzeGefiltert>" +
                     QByteArray::number(gesamt) + "</DatensaetzeGefiltert></Kopf>";
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray id = QByteArray::number(von + i);
        xml += "<Datensatz><ID>" + id +
               "</ID><FarbeSchrift>0</FarbeSchrift>"
               "<FarbeHintergrund>16777215</FarbeHintergrund>"
               "<Dokumentenbezeichnung>Angebot</Dokumentenbezeichnung>"
               "<Datum>01.02.2024</Datum><Kundenanschrift>Kunde " +
               id + "</Kundenanschrift><Komission>Kom " + id +
               "</Komission>"
               "<BetragNetto>12,50</BetragNetto><Sachbearbeiter>Frau Berg</Sachbearbeiter>"
               "<Lieferart>1</Lieferart></Datensatz>";
    }
    return xml + "</Antwort>";
}

THauptfenster::THauptfenster(const QString& zertifikate)
    : zertifikate(zertifikate) {
    Shell::TestBetrieb(true);
}

THauptfenster::~THauptfenster() {
    Shell::TestBetrieb(false);
}

bool THauptfenster::ServerStarten(const TSzenario& szenario) {
    const QString datei = daten.path() + "/szenario.xml";
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(szenario.Datei()) < 0)
        return false;
    f.close();
    return Server.Start(daten.path() + "/backend", zertifikate, {"--szenario", datei},
                        {{"10001", "geheim"}});
}

void THauptfenster::Einstellungen(const QByteArray& einstellungen, const QByteArray& weitere) {
    Ordner.IniSchreiben("[Einstellungen]\r\nWebroot=" + Server.Webroot().toUtf8() +
                        "\r\nBenutzer=10001\r\nPasswort=geheim\r\nAutoLogin=1\r\n" + einstellungen +
                        weitere);
}

void THauptfenster::DesignEinstellungen(const QByteArray& inhalt) {
    Ablegen("KavrionTabLinoDesign.ini", inhalt);
}

void THauptfenster::Ablegen(const QString& name, const QByteArray& inhalt) {
    Ordner.DateiSchreiben(name, inhalt);
}

QByteArray THauptfenster::Lesen(const QString& name) const {
    return Ordner.DateiLesen(name);
}

bool THauptfenster::Vorhanden(const QString& name) const {
    return QFileInfo::exists(Ordner.Pfad() + name);
}

bool THauptfenster::Starten(int breite, int hoehe) {
    Markieren();
    Ordner.Erzeugen();
    MainForm->resize(breite, hoehe);
    MainForm->show();
    return WartenAuf(Pfad::Projekte);
}

QList<BackendProzess::Protokollzeile> THauptfenster::Protokoll() const {
    return Server.Protokoll(marke);
}

QStringList THauptfenster::Pfade() const {
    QStringList pfade;
    for (const auto& zeile : Protokoll())
        pfade << zeile.Pfad;
    return pfade;
}

int THauptfenster::Anzahl(const QString& pfad) const {
    return static_cast<int>(Pfade().count(pfad));
}

void THauptfenster::Markieren() {
    marke = Server.LetzteProtokollId();
}

bool THauptfenster::WartenAuf(const QString& pfad, int anzahl) {
    return Warten([&] { return Anzahl(pfad) >= anzahl; });
}

bool THauptfenster::Warten(const std::function<bool()>& bedingung, int ms) {
    return QTest::qWaitFor(bedingung, ms);
}
