/*
 * Runs the login dialog: FormShow fills the fields from the settings file and, with AutoLogin set,
 * starts a timer that presses OK once. A login sets the same credentials on both HTTP clients and
 * asks the server's access test; only the answer "OK" marks the dialog and the main window as
 * logged in and closes the dialog. Enter in the password field is caught by eventFilter and
 * triggers the same login. FormClose stores customer number and protected password and ends the
 * program when no login succeeded.
 */
#include "frame/LoginForm.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "mainwindow/MainForm.h"
#include "platform/Passwortschutz.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Passwortfeld.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/Tasten.h"
#include "platform/gui/Zeitgeber.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

TLoginForm* LoginForm = nullptr;

namespace {

QLineEdit* feldIn(QGroupBox* gruppe, const QString& name) {
    auto* feld = new QLineEdit(gruppe);
    feld->setObjectName(name);
    // The field fills its group box below the caption, with 8 pixels of margin on each side.
    feld->setGeometry(8, 18, gruppe->width() - 16, 22);
    return feld;
}

} // namespace

TLoginForm::TLoginForm(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(463, 125);

    GroupBox1 = new QGroupBox("Kundennummer", this);
    GroupBox1->setGeometry(8, 4, 447, 46);
    BenutzerEdit = feldIn(GroupBox1, "BenutzerEdit");

    GroupBox2 = new QGroupBox("Passwort", this);
    GroupBox2->setGeometry(8, 52, 447, 46);
    PasswortEdit = feldIn(GroupBox2, "PasswortEdit");
    PasswortfeldEinrichten(PasswortEdit);
    PasswortEdit->installEventFilter(this);

    LoginButton = new TButton("&OK", this);
    LoginButton->setObjectName("LoginButton");
    LoginButton->setGeometry(8, 100, 220, 22);
    connect(LoginButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { LoginButtonClick(); }); });

    SchliessenButton = new TButton("Schließen", this);
    SchliessenButton->setObjectName("SchliessenButton");
    SchliessenButton->setGeometry(235, 100, 220, 22);
    connect(SchliessenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { SchliessenButtonClick(); }); });

    LoginTimer = new TTimer(this, 20, [this] { LoginTimerTimer(); });
}

void TLoginForm::FormShow() {
    DatenModul->Webroot =
        DatenModul->Ini->ReadString("Einstellungen", "Webroot", StandardWebroot());
    // Script paths are appended as they stand: without its "/" the base address would run
    // into the first path segment and could name another host.
    if (!DatenModul->Webroot.endsWith('/'))
        DatenModul->Webroot += '/';
    setWindowTitle("Login - " + DatenModul->Webroot);
    BenutzerEdit->setText(DatenModul->Ini->ReadString("Einstellungen", "Benutzer", ""));
    PasswortEdit->setText(
        Passwortschutz::Lesen(DatenModul->Ini->ReadString("Einstellungen", "Passwort", "")));
    if (PasswortEdit->text().isEmpty())
        PasswortEdit->setFocus();
    else
        LoginButton->setFocus();
    if (DatenModul->Ini->ReadBool("Einstellungen", "AutoLogin", false))
        LoginTimer->SetEnabled(true);
}

void TLoginForm::LoginButtonClick() {
    const QString benutzer = BenutzerEdit->text();
    const QString passwort = PasswortEdit->text();
    // Both clients get the same credentials, so requests and progress-bar downloads alike carry
    // this login.
    DatenModul3->IdHTTP.SetBasicAuth(benutzer, passwort);
    DatenModul3->IdHTTPOpen.SetBasicAuth(benutzer, passwort);
    // The name is kept even when the test below fails; it becomes part of Bearbeiterkennung.
    DatenModul->Benutzer = benutzer;

    const QString antwort = Vorgang(
        "Die Anmeldung beim Server ist fehlgeschlagen; Sie können es erneut versuchen.", [] {
            return DatenModul3->IdHTTP
                .Get(DatenModul->Webroot + "/programm/funktionen_html/test_zugriff.php")
                .Text();
        });
    // Only this exact text counts as success; any other answer, an empty one included, leaves the
    // dialog open for another try.
    if (antwort == "OK") {
        LoginOK = true;
        MainForm->setWindowTitle(MainForm->windowTitle() + " - Server : " + DatenModul->Webroot);
        MainForm->LoginOK = true;
        Close();
        return;
    }
    Dialoge::Meldung("Verbindungsfehler !", "", TKnoepfe::OK);
    DatenModul3->IdHTTP.VerbindungSchliessen();
}

// eventFilter passes 13 for Enter and 0 for any other key; true consumes the key, false lets it
// reach the field.
bool TLoginForm::PasswortEditKeyPress(int zeichen) {
    if (zeichen != 13)
        return false;
    Schutz([this] { LoginButtonClick(); });
    return true;
}

void TLoginForm::LoginTimerTimer() {
    // Stopped before the login so the automatic attempt runs only once, also when it fails and the
    // dialog stays open.
    LoginTimer->SetEnabled(false);
    LoginButtonClick();
}

void TLoginForm::SchliessenButtonClick() {
    // Unless this dialog has already logged in, FormClose then ends the program.
    MainForm->LoginOK = false;
    Close();
}

void TLoginForm::FormClose() {
    // Leaving without a login ends the program, also when the values cannot be stored.
    struct Beenden {
        bool noetig;
        ~Beenden() {
            if (noetig)
                TAnwendung::Terminate();
        }
    } beenden{!LoginOK};
    // The values are written on every close, successful or not; the password goes in through
    // Passwortschutz::Schuetzen and comes back through Passwortschutz::Lesen in FormShow.
    DatenModul->Ini->WriteString("Einstellungen", "Benutzer", BenutzerEdit->text());
    DatenModul->Ini->WriteString("Einstellungen", "Passwort",
                                 Passwortschutz::Schuetzen(PasswortEdit->text()));
}

bool TLoginForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == PasswortEdit && ereignis->type() == QEvent::KeyPress) {
        return PasswortEditKeyPress(IstEnter(static_cast<QKeyEvent*>(ereignis)) ? 13 : 0);
    }
    return TForm::eventFilter(objekt, ereignis);
}
