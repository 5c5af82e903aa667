#include "Artikelwelt.h"

#include "articles/ArtikelForm.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

QByteArray xmlText(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

TRegeln& TRegeln::Antwort(const QString& pfad, const QByteArray& body, const QString& feld,
                          const QString& wert, int mal) {
    datei.Hinzufuegen({.Pfad = pfad, .Body = body, .Feld = feld, .Wert = wert, .Mal = mal});
    return *this;
}

TRegeln& TRegeln::Status(const QString& pfad, int status, const QString& feld, const QString& wert,
                         int mal) {
    datei.Hinzufuegen({.Pfad = pfad, .Status = status, .Feld = feld, .Wert = wert, .Mal = mal});
    return *this;
}

QByteArray TRegeln::Datei() const {
    return datei.Inhalt();
}

QByteArray NurKopf(const QByteArray& innen) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf>" + innen +
           "</Kopf></Antwort>";
}

QByteArray Artikelliste(int gesamt, int von, int anzahl, const QString& praefix) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>0</Fehler>"
                     "<Fehlermeldung></Fehlermeldung><Datensaetze>" +
                     QByteArray::number(anzahl) + "</Datensaetze><DatensaetzeGefiltert>" +
                     QByteArray::number(gesamt) + "</DatensaetzeGefiltert></Kopf>";
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray id = QByteArray::number(von + i);
        xml += "<Datensatz><ID>" + id + "</ID><Artikelnummer>" + xmlText(praefix) + id +
               "</Artikelnummer><Beschreibung>Artikel " + id +
               "</Beschreibung><FarbeSchrift>0</FarbeSchrift>"
               "<FarbeHintergrund>16777215</FarbeHintergrund></Datensatz>";
    }
    return xml + "</Antwort>";
}

QByteArray Verzeichnisliste(const QList<TVerzeichnis>& eintraege, const QString& anzahl) {
    const QByteArray n = anzahl.isEmpty() ? QByteArray::number(eintraege.size()) : xmlText(anzahl);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>0</Fehler>"
                     "<Fehlermeldung></Fehlermeldung><Datensaetze>" +
                     n + "</Datensaetze></Kopf>";
    for (const TVerzeichnis& e : eintraege)
        xml += "<Datensatz><ListenID>" + xmlText(e.ListenId) + "</ListenID><ID>" + xmlText(e.Id) +
               "</ID><OberlistenID>" + xmlText(e.OberlistenId) + "</OberlistenID><Verzeichnis>" +
               xmlText(e.Name) + "</Verzeichnis></Datensatz>";
    return xml + "</Antwort>";
}

TArtikelwelt::TArtikelwelt(const QString& zertifikate)
    : zertifikate(zertifikate) {}

bool TArtikelwelt::Starten(const TRegeln& regeln, const QByteArray& artikelEinstellungen) {
    QStringList optionen;
    if (!regeln.Leer()) {
        const QString datei = daten.path() + "/szenario.xml";
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(regeln.Datei()) < 0)
            return false;
        f.close();
        optionen << "--szenario" << datei;
    }
    if (!Server.Start(daten.path() + "/backend", zertifikate, optionen, {{"10001", "geheim"}}))
        return false;
    Ordner.IniSchreiben("[Einstellungen]\r\nWebroot=" + Server.Webroot().toUtf8() +
                        "\r\nBenutzer=10001\r\n[Artikel]\r\n" + artikelEinstellungen);
    Ordner.Erzeugen();
    DatenModul->Webroot = Server.Webroot();
    DatenModul->Benutzer = "10001";
    DatenModul3->IdHTTP.SetBasicAuth("10001", "geheim");
    DatenModul3->IdHTTPOpen.SetBasicAuth("10001", "geheim");
    Markieren();
    return true;
}

void TArtikelwelt::DesignEinstellungen(const QByteArray& inhalt) {
    QFile datei(Ordner.Pfad() + "KavrionTabLinoDesign.ini");
    if (datei.open(QIODevice::WriteOnly))
        datei.write(inhalt);
}

QByteArray TArtikelwelt::Lesen(const QString& name) const {
    return Ordner.DateiLesen(name);
}

void TArtikelwelt::ZeigenSofort(const std::function<void()>& aktion, int breite, int hoehe) {
    ArtikelForm->setWindowState(Qt::WindowNoState);
    ArtikelForm->resize(breite, hoehe);
    ImFenster(ArtikelForm, [aktion] {
        aktion();
        if (ArtikelForm->isVisible())
            ArtikelForm->Close();
    });
    ArtikelForm->ShowModal();
}

void TArtikelwelt::Zeigen(const std::function<void()>& aktion, int breite, int hoehe) {
    const int vorher = static_cast<int>(Anfragen(Pfad::Liste).size());
    ZeigenSofort(
        [&] {
            if (!QTest::qWaitFor([&] { return Anfragen(Pfad::Liste).size() > vorher; }, 30000)) {
                QTest::qFail("Die Artikelliste wurde nicht angefragt.", __FILE__, __LINE__);
                return;
            }
            aktion();
        },
        breite, hoehe);
}

QList<BackendProzess::Protokollzeile> TArtikelwelt::Anfragen(const QString& pfad) const {
    QList<BackendProzess::Protokollzeile> zeilen;
    for (const auto& zeile : Server.Protokoll(marke)) {
        if (zeile.Pfad == pfad)
            zeilen << zeile;
    }
    return zeilen;
}

QStringList TArtikelwelt::Pfade() const {
    QStringList pfade;
    for (const auto& zeile : Server.Protokoll(marke))
        pfade << zeile.Pfad;
    return pfade;
}

void TArtikelwelt::Markieren() {
    marke = Server.LetzteProtokollId();
}

QString TArtikelwelt::Feld(const BackendProzess::Protokollzeile& zeile, const QString& name) {
    for (const auto& [n, wert] : zeile.Felder) {
        if (n == name)
            return wert;
    }
    return "<fehlt>";
}

QStringList TArtikelwelt::Felder(const BackendProzess::Protokollzeile& zeile) {
    QStringList felder;
    for (const auto& [name, wert] : zeile.Felder)
        felder << name + "=" + wert;
    return felder;
}

QStringList TArtikelwelt::Listenfeld(const QString& name) const {
    QStringList werte;
    for (const auto& zeile : Anfragen(Pfad::Liste))
        werte << Feld(zeile, name);
    return werte;
}
