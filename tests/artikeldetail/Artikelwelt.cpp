#include "Artikelwelt.h"

#include "articles/ArtikelEditForm.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "platform/gui/Shell.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include <sqlite3.h>

namespace {

QByteArray elemente(const TFelder& felder) {
    QByteArray xml;
    for (const auto& [name, wert] : felder)
        xml +=
            "<" + name.toUtf8() + ">" + wert.toHtmlEscaped().toUtf8() + "</" + name.toUtf8() + ">";
    return xml;
}

// One integer from the back end's database, read through a read-only connection.
qint64 zahlLesen(const QString& datenbank, const char* sql, const QByteArray& wert) {
    sqlite3* db = nullptr;
    qint64 ergebnis = 0;
    if (sqlite3_open_v2(datenbank.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* anweisung = nullptr;
        sqlite3_busy_timeout(db, 5000);
        if (sqlite3_prepare_v2(db, sql, -1, &anweisung, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(anweisung, 1, wert.constData(), int(wert.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(anweisung) == SQLITE_ROW)
                ergebnis = sqlite3_column_int64(anweisung, 0);
        }
        sqlite3_finalize(anweisung);
    }
    sqlite3_close(db);
    return ergebnis;
}

const QByteArray XmlKopf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

} // namespace

TSzenarioRegeln& TSzenarioRegeln::Antwort(const QString& pfad, const QByteArray& body,
                                          const QString& typ, const QString& feld,
                                          const QString& wert, int verzoegerung) {
    datei.Hinzufuegen({.Pfad = pfad,
                       .Typ = typ,
                       .Body = body,
                       .Feld = feld,
                       .Wert = wert,
                       .Verzoegerung = verzoegerung});
    return *this;
}

TSzenarioRegeln& TSzenarioRegeln::Status(const QString& pfad, int status) {
    datei.Hinzufuegen({.Pfad = pfad, .Status = status});
    return *this;
}

QByteArray TSzenarioRegeln::Datei() const {
    return datei.Inhalt();
}

QByteArray DetailAntwort(const TFelder& felder) {
    return XmlKopf + "<Antwort><Kopf>" + elemente(felder) + "</Kopf></Antwort>";
}

QByteArray ListenAntwort(const QList<TFelder>& datensaetze, const QString& anzahl) {
    const QString kopfzahl = anzahl.isNull() ? QString::number(datensaetze.size()) : anzahl;
    QByteArray xml = XmlKopf + "<Antwort><Kopf><Fehler>0</Fehler><Fehlermeldung></Fehlermeldung>" +
                     "<Datensaetze>" + kopfzahl.toUtf8() + "</Datensaetze></Kopf>";
    for (const TFelder& satz : datensaetze)
        xml += "<Datensatz>" + elemente(satz) + "</Datensatz>";
    return xml + "</Antwort>";
}

QByteArray Jpeg(const QColor& farbe, int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG", 100);
    return daten;
}

TArtikelwelt::TArtikelwelt(const QString& zertifikate)
    : zertifikate(zertifikate) {
    Shell::TestBetrieb(true);
}

TArtikelwelt::~TArtikelwelt() {
    // Open keep-alive connections would hold the server's shutdown until they time out.
    if (DatenModul3) {
        DatenModul3->IdHTTP.VerbindungSchliessen();
        DatenModul3->IdHTTPOpen.VerbindungSchliessen();
    }
    Server.Stop();
    Shell::TestBetrieb(false);
}

bool TArtikelwelt::Starten(const TSzenarioRegeln& szenario) {
    const QString datei = daten.path() + "/szenario.xml";
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(szenario.Datei()) < 0) {
        meldung = "Szenario nicht geschrieben";
        return false;
    }
    f.close();
    if (!Server.Start(daten.path() + "/backend", zertifikate, {"--szenario", datei},
                      {{"10001", "geheim"}})) {
        meldung = Server.Meldung();
        return false;
    }
    Ordner.Erzeugen();
    DatenModul->Webroot = Server.Webroot();
    DatenModul->Benutzer = "10001";
    DatenModul3->IdHTTP.SetBasicAuth("10001", "geheim");
    DatenModul3->IdHTTPOpen.SetBasicAuth("10001", "geheim");
    Markieren();
    return true;
}

void TArtikelwelt::Ablegen(const QString& name, const QByteArray& inhalt) {
    Ordner.DateiSchreiben(name, inhalt);
}

QByteArray TArtikelwelt::Lesen(const QString& name) const {
    return Ordner.DateiLesen(name);
}

int TArtikelwelt::ArtikelId(const QString& nummer) const {
    return int(zahlLesen(Server.Datenbank(), "SELECT id FROM artikel WHERE artikelnummer = ?",
                         nummer.toUtf8()));
}

bool TArtikelwelt::IstFavorit(int artikelId) const {
    return zahlLesen(Server.Datenbank(),
                     "SELECT COUNT(*) FROM favoriten JOIN kunden ON kunden.id = kunden_id "
                     "WHERE kunden.nummer = '10001' AND artikel_id = ?",
                     QByteArray::number(artikelId)) > 0;
}

void TArtikelwelt::Zeigen(int artikelId, const std::function<void()>& aktion) {
    ArtikelEditForm->ArticleId = artikelId;
    // The action runs once the showing has loaded the article and the modal loop runs.
    auto* warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, aktion] {
        if (!ArtikelEditForm->isVisible() || ArtikelEditForm->Loading)
            return;
        warten->stop();
        warten->deleteLater();
        aktion();
        ArtikelEditForm->Close();
    });
    warten->start();
    ArtikelEditForm->ShowModal();
}

QStringList TArtikelwelt::Pfade() const {
    QStringList pfade;
    for (const auto& zeile : Server.Protokoll(marke))
        pfade << zeile.Pfad;
    return pfade;
}

int TArtikelwelt::Anzahl(const QString& pfad) const {
    return static_cast<int>(Pfade().count(pfad));
}

TFelder TArtikelwelt::Felder(const QString& pfad) const {
    TFelder felder;
    for (const auto& zeile : Server.Protokoll(marke)) {
        if (zeile.Pfad == pfad)
            felder = zeile.Felder;
    }
    return felder;
}

void TArtikelwelt::Markieren() {
    marke = Server.LetzteProtokollId();
}
