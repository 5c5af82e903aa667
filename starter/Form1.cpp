#include "starter/Form1.h"

#include "platform/Dateien.h"
#include "platform/Herunterladen.h"
#include "platform/Passwortschutz.h"
#include "platform/Programmordner.h"
#include "platform/Zeitlimit.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Passwortfeld.h"
#include "platform/gui/Schutz.h"
#include "starter/Aktualisierung.h"
#include "starter/ProgrammDownload.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

TForm1* Form1 = nullptr;
QString TForm1::ProgrammPfadVorgabe;

namespace {

const QString Programmname = QStringLiteral("KavrionTabLino");

QLineEdit* feldIn(QGroupBox* gruppe, const QString& name, int breite) {
    auto* feld = new QLineEdit(gruppe);
    feld->setObjectName(name);
    feld->setGeometry(8, 16, breite, 21);
    return feld;
}

void fehler(const QString& text) {
    Dialoge::Meldung(text, QStringLiteral("Fehler"), TKnoepfe::OK, TSymbol::Fehler);
}

} // namespace

TForm1::TForm1(QWidget* owner)
    : TForm(owner)
    // A folder that cannot be named ends the starter here, before any file is touched.
    , ProgrammPfad(Programmordner(ProgrammPfadVorgabe)) {
    // The application's main window: a task bar button, a fixed border, only the system menu.
    setModal(false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Kavrion TabLino Starter V1.01");
    setFixedSize(646, 255);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);

    GroupBox1 = new QGroupBox("Kundennummer", this);
    GroupBox1->setGeometry(0, 0, 121, 41);
    BenutzerEdit = feldIn(GroupBox1, "BenutzerEdit", 105);

    GroupBox2 = new QGroupBox("Passwort", this);
    GroupBox2->setGeometry(127, 0, 514, 42);
    PasswortEdit = feldIn(GroupBox2, "PasswortEdit", 497);
    PasswortfeldEinrichten(PasswortEdit);

    UpdateMemo = new QPlainTextEdit(this);
    UpdateMemo->setObjectName("UpdateMemo");
    UpdateMemo->setGeometry(0, 43, 641, 174);
    UpdateMemo->setReadOnly(true);

    UpdateButton = new TButton("Start", this);
    UpdateButton->setObjectName("UpdateButton");
    UpdateButton->setGeometry(0, 223, 641, 28);
    connect(UpdateButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { UpdateButtonClick(); }); });

    IdHTTP1.SetFolgeRedirects(true);
    IdHTTP1.SetAccept("text/html, */*");

    Ini = std::make_unique<TIniDatei>(ProgrammPfad + "KavrionTabLino.ini");

    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::FormShow() {
    BenutzerEdit->setText(Ini->ReadString("Einstellungen", "Benutzer", ""));
    PasswortEdit->setText(Passwortschutz::Lesen(Ini->ReadString("Einstellungen", "Passwort", "")));
}

void TForm1::UpdateButtonClick() {
    if (!EingabenPruefen())
        return;
    // Stored before any transfer, so they are kept even when it fails.
    const QString geschuetzt = Passwortschutz::Schuetzen(PasswortEdit->text());
    Ini->WriteString("Einstellungen", "Benutzer", BenutzerEdit->text());
    Ini->WriteString("Einstellungen", "Passwort", geschuetzt);
    Basisadresse = Aktualisierung::Basisadresse();
    IdHTTP1.SetBasicAuth(BenutzerEdit->text(), PasswortEdit->text());
    const int zeitlimit = Zeitlimit(*Ini);
    IdHTTP1.SetTimeouts(zeitlimit, zeitlimit);

    const QString datenindex = CachePfad + "/software.ini";
    Vorgang("Die Versionsangaben konnten nicht vom Server geladen werden; es wurde nichts "
            "aktualisiert und nichts gestartet.",
            [&] {
                Herunterladen::Datei(IdHTTP1, Basisadresse + "/update/tablino.ini", datenindex, {},
                                     THttpClient::TextGrenze);
            });
    if (!QFileInfo::exists(datenindex))
        return;
    UpdateMemo->clear();
    UpdateButton->setEnabled(false);

    const int serverVersion = ServerVersion();
    const int installiert = Ini->ReadInteger("Einstellungen", "ProgrammVersion", 0);
    const QString programmDatei = ProgrammPfad + Programmname;
    if (serverVersion != installiert || !ProgrammVorhanden(programmDatei)) {
        if (!ProgrammAktualisieren(programmDatei, serverVersion))
            return;
    }
    // The main program holds no connection of the starter.
    IdHTTP1.VerbindungSchliessen();
    // Whatever lies there now (the new file, or the old one that could not be replaced) is
    // checked right before the start, and nothing that fails is started.
    const Aktualisierung::TStart start = Aktualisierung::ProgrammStarten(
        programmDatei, ProgrammPfad, Aktualisierung::Herausgeberschluessel());
    if (start.Ergebnis == Aktualisierung::TStartErgebnis::Abgelehnt) {
        fehler(QStringLiteral("Das Hauptprogramm \"%1\" hat die Signaturprüfung nicht bestanden "
                              "(%2). Es wurde nicht gestartet.")
                   .arg(programmDatei, start.Pruefung.Grund()));
        return;
    }
    if (start.Ergebnis == Aktualisierung::TStartErgebnis::Fehlgeschlagen)
        fehler(QStringLiteral("Das Hauptprogramm \"%1\" konnte nicht gestartet werden.")
                   .arg(programmDatei));
    Close();
}

bool TForm1::EingabenPruefen() {
    bool gut = true;
    if (BenutzerEdit->text().isEmpty()) {
        fehler("Kundennummer fehlt !");
        gut = false;
    }
    if (PasswortEdit->text().isEmpty()) {
        fehler("Passwort fehlt !");
        gut = false;
    }
    CachePfad = ProgrammPfad + "Cache";
    if (!Dateien::OrdnerAnlegen(CachePfad)) {
        fehler("Das Zwischenspeicher-Verzeichnis konnte nicht erstellt werden. Bitte prüfen Sie "
               "ob Sie Schreibrechte auf diesem Laufwerk haben.");
        gut = false;
    }
    return gut;
}

int TForm1::ServerVersion() {
    SoftwareIni = std::make_unique<TIniDatei>(CachePfad + "/software.ini");
    const int version = SoftwareIni->ReadInteger("Einstellungen", "AKTUELLEPROGRAMMVERSION", 0);
    SoftwareIni.reset();
    return version;
}

// An installed file that fails the signature check (damaged, replaced) or cannot be run (its
// execute right lost) counts as missing, so that it is downloaded again rather than started.
bool TForm1::ProgrammVorhanden(const QString& programmDatei) const {
    return ProgrammStartbereit(programmDatei, Aktualisierung::Herausgeberschluessel());
}

// The old program file stays in place until the new one has passed the signature check.
// False when the sequence ends here (the downloaded file failed the check).
bool TForm1::ProgrammAktualisieren(const QString& programmDatei, int serverVersion) {
    MemoZeile("Die aktuelle Hauptprogramm-Version wird heruntergeladen....");
    TProgrammDownload download(programmDatei);
    download.Beginnen();
    Vorgang("Die neue Programmversion konnte nicht heruntergeladen werden; das bisherige "
            "Programm bleibt, wie es war, und wurde nicht gestartet.",
            [&] {
                IdHTTP1.Herunterladen(Basisadresse + "/update/tablino.exe",
                                      [&](const char* daten, qsizetype laenge) {
                                          download.Anhaengen(daten, laenge);
                                      });
            });
    download.Abschliessen();
    const Signatur::TPruefung pruefung = download.Pruefen(Aktualisierung::Herausgeberschluessel());
    if (!pruefung.Gueltig()) {
        download.Verwerfen();
        fehler(QStringLiteral("Das heruntergeladene Programm hat die Signaturprüfung nicht "
                              "bestanden (%1). Es wurde gelöscht und nicht gestartet.")
                   .arg(pruefung.Grund()));
        return false;
    }
    if (!download.Einsetzen()) {
        MemoZeile("KavrionTabLino.exe konnte nicht gelöscht werden. Programm evtl. noch offen ?");
        return true;
    }
    MemoZeile("Update erfolgreich !");
    Ini->WriteInteger("Einstellungen", "ProgrammVersion", serverVersion);
    return true;
}

// The transfers block the window; the line is painted before the next one starts.
void TForm1::MemoZeile(const QString& zeile) {
    UpdateMemo->appendPlainText(zeile);
    UpdateMemo->repaint();
}
