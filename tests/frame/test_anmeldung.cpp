// The login window end to end against the stand-in back end over HTTPS on 127.0.0.1.

#include "Programmordner.h"
#include "Tastenarten.h"
#include "backend/BackendProzess.h"

#include "frame/DatenModul.h"
#include "frame/LoginForm.h"
#include "mainwindow/MainForm.h"
#include "platform/Cp1252.h"
#include "platform/Passwortschutz.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"

#include <QLineEdit>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Requests to this path count as login attempts; anmeldungen counts them in the backend log.
const QString testPfad = "/programm/funktionen_html/test_zugriff.php";

// Builds the settings file in the code page with CRLF line ends. Passwort and AutoLogin are
// written only when given, so an empty passwort writes no Passwort line. A given password goes in
// as plain text.
QByteArray ini(const QString& webroot, const QString& passwort, bool autoLogin) {
    QString text = "[Einstellungen]\r\nWebroot=" + webroot + "\r\nBenutzer=10001\r\n";
    if (!passwort.isEmpty())
        text += "Passwort=" + passwort + "\r\n";
    if (autoLogin)
        text += "AutoLogin=1\r\n";
    return Cp1252::ZuBytes(text);
}

// A port on which nothing listens.
int freierPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is 0 from the zero initialisation, so the system picks a free loopback port, and
    // getsockname then reads which one it chose.
    bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    socklen_t laenge = sizeof adresse;
    getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &laenge);
    // The socket is closed without ever listening, so a connection to that port finds nothing.
    close(s);
    return ntohs(adresse.sin_port);
}

} // namespace

// Two backends with the same account run for the whole class. The certificates made in
// initTestCase are shared by every backend, including those started by single tests.
class TestAnmeldung : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;
    BackendProzess server;        // normal
    BackendProzess zeilenumbruch; // answers "OK" with a line break
    // Holds a space, an ampersand and a non-ASCII letter, so a login only succeeds if the encoding
    // of the form and the code page keep them intact.
    const QString passwort = "Geheim 7&ü";

    int anmeldungen(const BackendProzess& b, qint64 nach) const {
        int n = 0;
        // The bool comparison adds 1 for each logged request to testPfad.
        for (const auto& zeile : b.Protokoll(nach))
            n += zeile.Pfad == testPfad;
        return n;
    }

    bool starten(BackendProzess& b, const QString& name, const QStringList& optionen = {}) {
        // Each backend gets its own data folder under arbeit, the shared certificates, and the
        // single account 10001 with passwort.
        return b.Start(arbeit.path() + "/" + name, zertifikate, optionen, {{"10001", passwort}});
    }

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
        QVERIFY2(starten(server, "normal"), qPrintable(server.Meldung()));

        QFile szenario(arbeit.path() + "/zeilenumbruch.xml");
        QVERIFY(szenario.open(QIODevice::WriteOnly));
        // The body is OK followed by CR LF, written as XML character references so the attribute
        // keeps both characters.
        szenario.write("<szenario><regel pfad=\"" + testPfad.toUtf8() +
                       "\" vor_anmeldung=\"1\" typ=\"text/plain; charset=UTF-8\" "
                       "body=\"OK&#13;&#10;\"/></szenario>");
        szenario.close();
        QVERIFY2(starten(zeilenumbruch, "zeilenumbruch", {"--szenario", szenario.fileName()}),
                 qPrintable(zeilenumbruch.Meldung()));
    }

    // Stored values with AutoLogin: the window closes by itself; the plain password of an
    // older version is used and stored protected afterwards.
    void autoLoginMitAltemKlartext() {
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), passwort, true));
        ordner.Erzeugen();
        const qint64 vorher = server.LetzteProtokollId();
        // Returns with no test action: AutoLogin logs in and closes the window by itself.
        LoginForm->ShowModal();
        QVERIFY(LoginForm->LoginOK);
        QVERIFY(MainForm->LoginOK);
        QVERIFY(!TAnwendung::Terminated());
        QVERIFY(Dialoge::Gezeigt().isEmpty());
        QCOMPARE(MainForm->windowTitle(),
                 "Kavrium - Tablino - V1.02 - Server : " + server.Webroot());
        QCOMPARE(LoginForm->windowTitle(), "Login - " + server.Webroot());
        QCOMPARE(DatenModul->Benutzer, QString("10001"));
        const auto log = server.Protokoll(vorher);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].Kunde, QString("10001"));
        QCOMPARE(log[0].Status, 200);

        // Reads the raw file bytes, while the lines below read the same value through the
        // program's Ini object.
        const QByteArray gespeichert = ordner.IniLesen();
        QVERIFY(gespeichert.contains("Benutzer=10001\r\n"));
        // The plain password must be gone from the file. The stored value differs from it and
        // decodes back to it through Passwortschutz.
        QVERIFY(!gespeichert.contains(passwort.toUtf8()));
        const QString wert = DatenModul->Ini->ReadString("Einstellungen", "Passwort", "");
        QVERIFY(wert != passwort);
        QCOMPARE(Passwortschutz::Lesen(wert), passwort);
    }

    // The whole start: the main window's first showing opens the login 100 ms later.
    void hauptfensterOeffnetLogin() {
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), passwort, true));
        ordner.Erzeugen();
        MainForm->show();
        // QTRY keeps the event loop running while it polls, which lets the delayed login window
        // open, log in and close within the 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(MainForm->LoginOK, 20000);
        QVERIFY(!LoginForm->isVisible());
        QCOMPARE(MainForm->windowTitle(),
                 "Kavrium - Tablino - V1.02 - Server : " + server.Webroot());
    }

    // A refused attempt (the server refuses the authentication), then a good one: the
    // caption names the server once.
    void falschDannRichtig() {
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), "", false));
        ordner.Erzeugen();
        const qint64 vorher = server.LetzteProtokollId();
        bool offenNachFehler = false;
        // Both attempts run in one action inside the modal loop. The refused click must leave the
        // window open before the second click logs in.
        ImFenster(LoginForm, [&] {
            LoginForm->PasswortEdit->setText("falsch");
            LoginForm->LoginButton->click();
            offenNachFehler = LoginForm->isVisible();
            LoginForm->PasswortEdit->setText(passwort);
            LoginForm->LoginButton->click();
        });
        LoginForm->ShowModal();
        QVERIFY(offenNachFehler);
        QVERIFY(MainForm->LoginOK);
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Text,
                 QString("Die Anmeldung beim Server ist fehlgeschlagen; Sie können es erneut "
                         "versuchen.\n\nDer Server hat mit dem Fehler 401 geantwortet "
                         "(Unauthorized). Kundennummer oder Passwort wurden nicht angenommen."));
        // Counting this part checks that two attempts did not add the server to the caption twice.
        QCOMPARE(MainForm->windowTitle().count(" - Server : "), 1);
        const auto log = server.Protokoll(vorher);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].Status, 401);
        QCOMPARE(log[1].Status, 200);
    }

    // A password typed with characters the code page lacks: the field shows "?" for each at
    // once, and that is the password the server receives and the settings file keeps (the
    // starter stores and sends it the same way).
    void passwortInDerCodeseite() {
        BackendProzess fremd;
        // This backend's account password is already in the form the field produces, so the login
        // succeeds only if the typed text is converted the same way everywhere.
        QVERIFY2(fremd.Start(arbeit.path() + "/fremd", zertifikate, {}, {{"10001", "Geh ??€ä"}}),
                 qPrintable(fremd.Meldung()));
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(fremd.Webroot(), "", false));
        ordner.Erzeugen();
        QString gezeigt;
        ImFenster(LoginForm, [&] {
            LoginForm->PasswortEdit->setFocus();
            // Each character is sent as a key event carrying its text. Ł and → are not in the code
            // page and appear as "?" in the field.
            for (const QString& zeichen : QStringList{"G", "e", "h", " ", "Ł", "→", "€", "ä"})
                QTest::sendKeyEvent(QTest::Click, LoginForm->PasswortEdit, Qt::Key_unknown, zeichen,
                                    Qt::NoModifier);
            gezeigt = LoginForm->PasswortEdit->text();
            LoginForm->LoginButton->click();
        });
        LoginForm->ShowModal();
        QCOMPARE(gezeigt, QString("Geh ??€ä"));
        QVERIFY(MainForm->LoginOK);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
        QCOMPARE(
            Passwortschutz::Lesen(DatenModul->Ini->ReadString("Einstellungen", "Passwort", "")),
            gezeigt);
    }

    // "OK" followed by a line break is no success: the box, the window stays; "Schließen"
    // then stores the typed values and ends the program.
    void okMitZeilenumbruchUndSchliessen() {
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(zeilenumbruch.Webroot(), "", false));
        ordner.Erzeugen();
        bool offen = false;
        ImFenster(LoginForm, [&] {
            LoginForm->BenutzerEdit->setText("10002");
            LoginForm->PasswortEdit->setText("neu getippt");
            LoginForm->LoginButton->click();
            offen = LoginForm->isVisible();
            LoginForm->SchliessenButton->click();
        });
        LoginForm->ShowModal();
        QVERIFY(offen);
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        // The box has this text and an empty title.
        QCOMPARE(gezeigt[0].Text, QString("Verbindungsfehler !"));
        QCOMPARE(gezeigt[0].Titel, QString());
        QVERIFY(!MainForm->LoginOK);
        QVERIFY(TAnwendung::Terminated());
        // The typed values reach the program's settings, with the password stored protected.
        QCOMPARE(DatenModul->Ini->ReadString("Einstellungen", "Benutzer", ""), QString("10002"));
        QCOMPARE(
            Passwortschutz::Lesen(DatenModul->Ini->ReadString("Einstellungen", "Passwort", "")),
            QString("neu getippt"));
        // The file on disk never holds the typed password as plain text.
        QVERIFY(!ordner.IniLesen().contains("neu getippt"));
    }

    void fokus_data() {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("ohne Passwort") << ""
                                       << "PasswortEdit";
        QTest::newRow("mit Passwort") << passwort << "LoginButton";
    }

    void fokus() {
        QFETCH(QString, gespeichert);
        QFETCH(QString, fokus);
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), gespeichert, false));
        ordner.Erzeugen();
        QString gefunden;
        ImFenster(LoginForm, [&] {
            // Read before any input, so this is the focus the window sets when it opens.
            // fokus_data expects the password field when nothing is stored and the OK button when
            // a password is stored.
            gefunden = LoginForm->focusWidget() ? LoginForm->focusWidget()->objectName() : "";
            LoginForm->SchliessenButton->click();
        });
        LoginForm->ShowModal();
        QCOMPARE(gefunden, fokus);
    }

    // The password field shows a "*" for every character, the stored one as the typed one,
    // where a plain password edit of the style shows its dot.
    void passwortZeigtSterne() {
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), passwort, false));
        ordner.Erzeugen();
        QString gespeichert;
        QString getippt;
        ImFenster(LoginForm, [&] {
            gespeichert = LoginForm->PasswortEdit->displayText();
            LoginForm->PasswortEdit->setFocus();
            QTest::keyClicks(LoginForm->PasswortEdit, "ab c");
            getippt = LoginForm->PasswortEdit->displayText();
            LoginForm->SchliessenButton->click();
        });
        LoginForm->ShowModal();
        // The stored password shows one * per character, and typing "ab c" adds four more.
        QCOMPARE(gespeichert, QString(passwort.size(), u'*'));
        QCOMPARE(getippt, QString(passwort.size() + 4, u'*'));
        QLineEdit schlicht;
        schlicht.setEchoMode(QLineEdit::Password);
        schlicht.setText("x");
        // A plain password edit under the current style does not show "*", so the stars come from
        // the login form itself.
        QVERIFY(schlicht.displayText() != "*");
    }

    // The rows come from Tastenarten::Enter, and EnterArt returns the key of the current row.
    void enterTasten_data() { Tastenarten::Enter(); }

    // Enter in the customer-number field does nothing; Enter in the password field logs in
    // and is swallowed. Any other key there passes to the field unchanged.
    void enterTasten() {
        // Plain variables: the lambdas below capture them (clang 14 captures no structured
        // binding).
        const Tastenarten::TEnterArt taste = Tastenarten::EnterArt();
        const Qt::Key art = taste.Taste;
        const Qt::KeyboardModifiers mit = taste.Modifikatoren;
        const bool enter = taste.IstEnter;
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), passwort, false));
        ordner.Erzeugen();
        const qint64 vorher = server.LetzteProtokollId();
        int nachBenutzerEnter = -1;
        ImFenster(LoginForm, [&] {
            // An Enter in the customer field must send no login request; the count is taken right
            // after it.
            QTest::keyClick(LoginForm->BenutzerEdit, art, mit);
            nachBenutzerEnter = anmeldungen(server, vorher);
            QTest::keyClick(LoginForm->PasswortEdit, art, mit);
            // Only an Enter logged in and closed the window. For other keys the close button ends
            // the modal loop.
            if (LoginForm->isVisible())
                LoginForm->SchliessenButton->click();
        });
        LoginForm->ShowModal();
        QCOMPARE(nachBenutzerEnter, 0);
        QCOMPARE(MainForm->LoginOK, enter);
        QCOMPARE(anmeldungen(server, vorher), enter ? 1 : 0);
        QCOMPARE(LoginForm->PasswortEdit->text(), passwort); // the Enter was swallowed
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void enterAufOk_data() { Tastenarten::Enter(); }

    // With a stored password the focus is on "&OK", so Enter logs in at once.
    void enterAufOk() {
        // Plain variables: the lambdas below capture them (clang 14 captures no structured
        // binding).
        const Tastenarten::TEnterArt taste = Tastenarten::EnterArt();
        const Qt::Key art = taste.Taste;
        const Qt::KeyboardModifiers mit = taste.Modifikatoren;
        const bool enter = taste.IstEnter;
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(server.Webroot(), passwort, false));
        ordner.Erzeugen();
        const qint64 vorher = server.LetzteProtokollId();
        QWidget* fokus = nullptr;
        ImFenster(LoginForm, [&] {
            fokus = LoginForm->focusWidget();
            // The key goes to whatever had the focus at start; the check below requires that this
            // is the OK button.
            QTest::keyClick(fokus, art, mit);
            if (LoginForm->isVisible())
                LoginForm->SchliessenButton->click();
        });
        LoginForm->ShowModal();
        QCOMPARE(fokus, static_cast<QWidget*>(LoginForm->LoginButton));
        QCOMPARE(MainForm->LoginOK, enter);
        QCOMPARE(anmeldungen(server, vorher), enter ? 1 : 0);
    }

    void uebertragungsfehler_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("nicht erreichbar") << "port";
        QTest::newRow("fremdes Zertifikat") << "fremd";
        QTest::newRow("abgelaufenes Zertifikat") << "expired";
        QTest::newRow("kein https") << "http";
    }

    // A failed transfer is shown once by the exception display, the window stays open, and
    // no credentials reach a server that is not trusted.
    void uebertragungsfehler() {
        QFETCH(QString, art);
        BackendProzess anderer;
        QString webroot;
        if (art == "port") {
            webroot = QString("https://127.0.0.1:%1/").arg(freierPort());
        } else if (art == "http") {
            // The main server's port addressed over plain http.
            webroot = QString("http://127.0.0.1:%1/").arg(server.Port());
        } else {
            const QString z = arbeit.path() + "/zert-" + art;
            QDir().mkpath(z);
            QFile::copy(zertifikate + "/ca.pem", z + "/ca.pem");
            // The trusted CA stays the same, but the server's key pair is the one the row names,
            // so the connection to it is expected to fail its certificate check.
            QFile::copy(zertifikate + "/" + art + ".pem", z + "/server.pem");
            QFile::copy(zertifikate + "/" + art + ".key", z + "/server.key");
            QVERIFY2(anderer.Start(arbeit.path() + "/daten-" + art, z, {}, {{"10001", passwort}}),
                     qPrintable(anderer.Meldung()));
            webroot = anderer.Webroot();
        }
        const qint64 vorher = server.LetzteProtokollId();
        TProgrammOrdner ordner;
        ordner.IniSchreiben(ini(webroot, passwort, true));
        ordner.Erzeugen();
        bool offen = false;
        ImFenster(LoginForm, [&] {
            // QTRY keeps events running until the failed automatic login has recorded its one box.
            QTRY_COMPARE(Dialoge::Gezeigt().size(), 1);
            offen = LoginForm->isVisible();
            LoginForm->SchliessenButton->click();
        });
        LoginForm->ShowModal();
        QVERIFY(offen);
        QVERIFY(!MainForm->LoginOK);
        QCOMPARE(Dialoge::Gezeigt().size(), 1);
        QVERIFY(!Dialoge::Gezeigt()[0].Text.isEmpty());
        // The main server logged no request, so no credentials reached it.
        QCOMPARE(server.Protokoll(vorher).size(), 0);
        // The other backend has a port only in the certificate rows; there too, no request may
        // have been logged.
        if (anderer.Port())
            QCOMPARE(anderer.Protokoll().size(), 0);
    }

    void cleanupTestCase() {
        server.Stop();
        zeilenumbruch.Stop();
    }
};

KT_FENSTER_TEST_MAIN(TestAnmeldung)
#include "test_anmeldung.moc"
