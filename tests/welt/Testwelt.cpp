/*
 * Implements TTestwelt by starting the back end in its own temporary data folder, with a scenario
 * file written there first when rules were added. It then writes the program folder's files,
 * creates and logs in the program's objects, and reads the back end's request log. Markieren
 * stores a mark, and every log query (Protokoll, Anfragen, Pfade, Anzahl, Felder, WartenAuf) sees
 * only requests after it. Both window-start methods set the mark before creating the objects.
 * Failures of ServerStarten leave their reason in meldung.
 */
#include "welt/Testwelt.h"

#include "backend/BackendAufruf.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Shell.h"
#include "platform/gui/StringGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QtTest>

TTestwelt::TTestwelt(const QString& zertifikate)
    : zertifikate(zertifikate) {
    // Switched on for this world's lifetime only; the destructor switches it off again.
    Shell::TestBetrieb(true);
}

TTestwelt::~TTestwelt() {
    Shell::TestBetrieb(false);
}

bool TTestwelt::ZertifikateEinrichten(const QString& ordner) {
    if (!BackendProzess::ZertifikateErzeugen(ordner))
        return false;
    qputenv("SSL_CERT_FILE", (ordner + "/ca.pem").toUtf8());
    return true;
}

bool TTestwelt::ServerStarten(const TSzenarioDatei& szenario, const QStringList& weitere) {
    QStringList optionen = weitere;
    if (!szenario.Leer()) {
        const QString datei = daten.path() + "/szenario.xml";
        QFile f(datei);
        // A failed open or write leaves the server unstarted, with meldung set.
        if (!f.open(QIODevice::WriteOnly) || f.write(szenario.Inhalt()) < 0) {
            meldung = "Szenario nicht geschrieben";
            return false;
        }
        optionen << "--szenario" << datei;
    }
    // The back end knows one account, Kunde with Passwort, which Anmelden and the settings use
    // too.
    if (!Server.Start(daten.path() + "/backend", zertifikate, optionen, {{Kunde, Passwort}})) {
        meldung = Server.Meldung();
        return false;
    }
    return true;
}

QString TTestwelt::Meldung() const {
    return meldung;
}

int TTestwelt::ServerStoppen() {
    // DatenModul3 is null when no objects were created; then only the server is stopped.
    if (DatenModul3) {
        DatenModul3->IdHTTP.VerbindungSchliessen();
        DatenModul3->IdHTTPOpen.VerbindungSchliessen();
    }
    return Server.Stop();
}

void TTestwelt::Einstellungen(const QByteArray& einstellungen, const QByteArray& weitere) {
    // The parts are joined as given, so `einstellungen` must end in "\r\n" for `weitere` to start
    // a new line: AutoLogin + "Version=1\r\n" followed by "[Artikel]..." gives separate lines.
    Ordner.IniSchreiben("[Einstellungen]\r\nWebroot=" + Server.Webroot().toUtf8() +
                        "\r\nBenutzer=" + Kunde.toUtf8() + "\r\n" + einstellungen + weitere);
}

void TTestwelt::DesignEinstellungen(const QByteArray& inhalt) {
    Ablegen("KavrionTabLinoDesign.ini", inhalt);
}

void TTestwelt::Ablegen(const QString& name, const QByteArray& inhalt) {
    Ordner.DateiSchreiben(name, inhalt);
}

QByteArray TTestwelt::Lesen(const QString& name) const {
    return Ordner.DateiLesen(name);
}

bool TTestwelt::Vorhanden(const QString& name) const {
    // `name` is appended to Ordner.Pfad() as it stands, with no separator added here.
    return QFileInfo::exists(Ordner.Pfad() + name);
}

void TTestwelt::ObjekteErzeugen() {
    Ordner.Erzeugen();
}

void TTestwelt::Anmelden() {
    DatenModul->Webroot = Server.Webroot();
    DatenModul->Benutzer = Kunde;
    DatenModul3->IdHTTP.SetBasicAuth(Kunde, Passwort);
    DatenModul3->IdHTTPOpen.SetBasicAuth(Kunde, Passwort);
}

bool TTestwelt::HauptfensterStarten(int breite, int hoehe) {
    // Marking before the objects exist lets the log include the start-up's own requests, from the
    // login on.
    Markieren();
    ObjekteErzeugen();
    MainForm->resize(breite, hoehe);
    MainForm->show();
    return WartenAuf(Pfad::Projekte);
}

bool TTestwelt::HauptfensterMitListeStarten(int breite, int listenHoehe) {
    Markieren();
    ObjekteErzeugen();
    // The window's height beyond the list's, from the layout of the window as created.
    MainForm->ensurePolished();
    // Window height minus page area plus the grid's offset in the page: with 694, 600 and 10, rand
    // is 104, so a list of 160 gives a window 264 high.
    const int rand = MainForm->height() - MainForm->PageControl1->Seitenflaeche().height() +
                     MainForm->ProjekteStringGrid->y();
    MainForm->resize(breite, listenHoehe + rand);
    MainForm->show();
    return WartenAuf(Pfad::Projekte);
}

int TTestwelt::ProjektZeile(int projektId) const {
    const auto* grid = MainForm->ProjekteStringGrid;
    const QString id = QString::number(projektId);
    // Only rows below the fixed ones are searched, by the text of column 0.
    for (int zeile = grid->FixedRows(); zeile < grid->RowCount(); ++zeile) {
        if (grid->Cells(0, zeile) == id)
            return zeile;
    }
    return -1;
}

void TTestwelt::ProjektDoppelklicken(int zeile) {
    MainForm->PageControl1->setCurrentWidget(MainForm->TabSheet5);
    auto* grid = MainForm->ProjekteStringGrid;
    // Rows out of view are scrolled to first (the list loads that window).
    if (zeile < grid->TopRow() || zeile >= grid->TopRow() + grid->VisibleRowCount())
        grid->SetTopRow(zeile);
    // Model rows do not count the fixed rows; the click goes to the centre of column 5 in viewport
    // coordinates.
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - grid->FixedRows(), 5));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
}

void TTestwelt::Markieren() {
    marke = Server.LetzteProtokollId();
}

QList<BackendProzess::Protokollzeile> TTestwelt::Protokoll() const {
    return Server.Protokoll(marke);
}

QList<BackendProzess::Protokollzeile> TTestwelt::Anfragen(const QString& pfad) const {
    QList<BackendProzess::Protokollzeile> zeilen;
    for (const auto& zeile : Protokoll()) {
        if (zeile.Pfad == pfad)
            zeilen << zeile;
    }
    return zeilen;
}

QStringList TTestwelt::Pfade() const {
    QStringList pfade;
    for (const auto& zeile : Protokoll())
        pfade << zeile.Pfad;
    return pfade;
}

int TTestwelt::Anzahl(const QString& pfad) const {
    // Counts only entries equal to the path exactly.
    return static_cast<int>(Pfade().count(pfad));
}

TFelder TTestwelt::Felder(const QString& pfad) const {
    const auto zeilen = Anfragen(pfad);
    return zeilen.isEmpty() ? TFelder() : zeilen.last().Felder;
}

QString TTestwelt::Feld(const BackendProzess::Protokollzeile& zeile, const QString& name) {
    for (const auto& [n, wert] : zeile.Felder) {
        if (n == name)
            return wert;
    }
    return "<fehlt>";
}

QStringList TTestwelt::Feldtexte(const BackendProzess::Protokollzeile& zeile) {
    QStringList felder;
    for (const auto& [name, wert] : zeile.Felder)
        felder << name + "=" + wert;
    return felder;
}

bool TTestwelt::WartenAuf(const QString& pfad, int anzahl) {
    // The whole log is read again on every poll.
    return Warten([&] { return Anzahl(pfad) >= anzahl; });
}

bool TTestwelt::Warten(const std::function<bool()>& bedingung, int ms) {
    // Runs the event loop while polling, and returns false if the condition is still false after
    // `ms` milliseconds.
    return QTest::qWaitFor(bedingung, ms);
}

QByteArray TTestwelt::Abfrage(const char* sql, const QString& parameter) const {
    return ::Abfrage(Server.Datenbank(), sql, parameter);
}
