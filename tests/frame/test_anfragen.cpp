// The request operations and the answer check against real answers of the stand-in back
// end: repetition, error statuses, redirects, code page, form fields, progress.

#include "Programmordner.h"
#include "backend/BackendProzess.h"
#include "https/TestServer.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/FehlermeldungForm.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/StringGrid.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtTest>

namespace {

// Read by the backend process through --szenario. wiederholtBisZumErfolg expects the two
// zweimal500 rules to answer 500, 500 and then the text, and fehler2 carries an error number with
// its message in the answer head.
const char* const szenario = R"(<szenario>
  <regel pfad="/test/zweimal500.php" mal="2" status="500"/>
  <regel pfad="/test/zweimal500.php" typ="text/plain; charset=UTF-8" body="angekommen"/>
  <regel pfad="/test/immer500.php" status="500"/>
  <regel pfad="/test/umleitung.php" status="302" ort="/test/ziel.php"/>
  <regel pfad="/test/ziel.php" body="ziel"/>
  <regel pfad="/test/fremdzeichen.php" typ="text/plain; charset=UTF-8" body="Grüße ő € – Ende"/>
  <regel pfad="/test/leer.php" body=""/>
  <regel pfad="/test/keinxml.php" typ="text/html; charset=UTF-8" body="&lt;html&gt;Wartung&lt;/html&gt;"/>
  <regel pfad="/test/fehler2.php"><body><![CDATA[<?xml version="1.0" encoding="UTF-8"?><Antwort><Kopf><Fehler>2</Fehler><Fehlermeldung>Artikel gesperrt</Fehlermeldung></Kopf></Antwort>]]></body></regel>
  <regel pfad="/test/formular.php" methode="POST" body="&lt;ok/&gt;"/>
</szenario>)";

// A project list of two projects.
const char* const kleineListe =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>0</Fehler>"
    "<Datensaetze>2</Datensaetze><DatensaetzeGefiltert>2</DatensaetzeGefiltert></Kopf>"
    "<Datensatz><ID>7</ID><Komission>Haus</Komission></Datensatz>"
    "<Datensatz><ID>8</ID><Komission>Halle</Komission></Datensatz></Antwort>";

} // namespace

// One backend process serves every test function: it is started in initTestCase and stopped in
// cleanupTestCase. Each function gets a fresh program folder from init, so the data module's state
// does not carry from one function to the next.
class TestAnfragen : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    BackendProzess server;
    std::unique_ptr<TProgrammOrdner> ordner;

    QString adresse(const QString& pfad) const { return DatenModul->Webroot + pfad; }

    // Collects, in log order, the statuses of the requests for one path that were logged after the
    // id nach. Taking LetzteProtokollId just before a call limits the result to that call's
    // requests.
    QList<int> statusFolge(qint64 nach, const QString& pfad) const {
        QList<int> folge;
        for (const auto& zeile : server.Protokoll(nach)) {
            if (zeile.Pfad == pfad)
                folge << zeile.Status;
        }
        return folge;
    }

    // The text shown by the error window during the check, "" when none was shown.
    QString pruefen(const QString& antwort, bool& unbrauchbar) {
        QString gesehen;
        // Armed before the check because the error window, if CheckAnswer opens it, runs its own
        // loop. The action reads the memo and clicks OK to end that loop. If no window shows,
        // gesehen stays empty.
        ImFenster(FehlermeldungForm, [&] {
            gesehen = FehlermeldungForm->FehlermeldungMemo->toPlainText();
            FehlermeldungForm->OKButton->click();
        });
        unbrauchbar = DatenModul->CheckAnswer(antwort);
        return gesehen;
    }

private slots:
    void initTestCase() {
        const QString zert = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zert));
        // Makes the TLS client trust the generated CA, so the backend's certificate is accepted.
        qputenv("SSL_CERT_FILE", (zert + "/ca.pem").toUtf8());
        QFile datei(arbeit.path() + "/szenario.xml");
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(szenario);
        datei.close();
        // The one account, 10001 with pw, is the one init sets as basic auth on both HTTP clients.
        QVERIFY2(server.Start(arbeit.path() + "/daten", zert, {"--szenario", datei.fileName()},
                              {{"10001", "pw"}}),
                 qPrintable(server.Meldung()));
    }

    void init() {
        ordner = std::make_unique<TProgrammOrdner>();
        ordner->Erzeugen();
        // Set after Erzeugen, because DatenModul and DatenModul3 exist only once the folder has
        // created them.
        DatenModul->Webroot = server.Webroot();
        DatenModul->Benutzer = "10001";
        DatenModul3->IdHTTP.SetBasicAuth("10001", "pw");
        DatenModul3->IdHTTPOpen.SetBasicAuth("10001", "pw");
    }

    // Resetting the folder frees the program objects and clears the path default before the next
    // init.
    void cleanup() { ordner.reset(); }

    // Two failures, then the answer: three attempts, the caller sees only the answer.
    void wiederholtBisZumErfolg() {
        const qint64 vorher = server.LetzteProtokollId();
        QCOMPARE(DatenModul3->GetText(adresse("/test/zweimal500.php")), QString("angekommen"));
        // Three log entries: the two 500 answers were retried inside GetText and never reached the
        // caller.
        QCOMPARE(statusFolge(vorher, "/test/zweimal500.php"), QList<int>({500, 500, 200}));
    }

    void fehlerNachDemLetztenVersuch_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("status");
        QTest::newRow("500") << "/test/immer500.php" << 500;
        QTest::newRow("404") << "/test/gibtsnicht.php" << 404;
        // A 302 counts as a failure here, and the expected status is the redirect's own status.
        QTest::newRow("Umleitung") << "/test/umleitung.php" << 302;
    }

    // Error statuses and redirects fail like a lost connection: three attempts, then the
    // transfer error; a redirect is never followed.
    void fehlerNachDemLetztenVersuch() {
        QFETCH(QString, pfad);
        QFETCH(int, status);
        const qint64 vorher = server.LetzteProtokollId();
        try {
            DatenModul3->GetText(adresse(pfad));
            QFAIL("kein Fehler");
        } catch (const EUebertragungsFehler& e) {
            QCOMPARE(e.Status, status);
        }
        // Three entries with the same status show that every attempt failed. An empty log for
        // ziel.php shows that the Location of the 302 was not requested.
        QCOMPARE(statusFolge(vorher, pfad), QList<int>({status, status, status}));
        QVERIFY(statusFolge(vorher, "/test/ziel.php").isEmpty());
    }

    // Behind a handler guard the transfer error is shown once.
    void fehlerWirdEinmalAngezeigt() {
        // Schutz catches the transfer error and shows it. With the dialogs in test mode, the box
        // is recorded in Dialoge::Gezeigt, where it is counted.
        Schutz([&] { DatenModul3->PostForm(adresse("/test/immer500.php"), TFeldListe()); });
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Text,
                 QString("Der Server hat mit dem Fehler 500 geantwortet (Internal Server Error)."));
    }

    // A failed step names itself before the transfer's text, keeping the status and the type
    // of the error; an inner step's name holds over an outer one.
    void vorgangNenntSich() {
        const QString innen = QStringLiteral("Der Preis der Position 002 konnte nicht ermittelt "
                                             "werden.");
        Schutz([&] {
            Vorgang(QStringLiteral("Das Projekt konnte nicht gespeichert werden."), [&] {
                // Two nested steps around one failing post. The message must start with the inner
                // name followed by an empty line, and the outer name must not take its place.
                return Vorgang(innen, [&] {
                    return DatenModul3->PostForm(adresse("/test/immer500.php"), TFeldListe());
                });
            });
        });
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.startsWith(innen + "\n\n"), qPrintable(gezeigt[0].Text));
        QVERIFY(gezeigt[0].Text.contains(QStringLiteral("500")));
        try {
            // Without Schutz the exception reaches the test, and it carries the inner step's name
            // in its Vorgang field next to the status.
            Vorgang(innen, [&] { return DatenModul3->GetText(adresse("/test/immer500.php")); });
            QFAIL("kein Fehler");
        } catch (const EUebertragungsFehler& e) {
            QCOMPARE(e.Status, 500);
            QCOMPARE(e.Vorgang, innen);
        }
    }

    void zeichenAusserhalbDerCodepage() {
        // ő is not in the code page and comes back as "?", while the other characters of the body
        // survive unchanged.
        QCOMPARE(DatenModul3->GetText(adresse("/test/fremdzeichen.php")),
                 QString("Grüße ? € – Ende"));
    }

    // Fields by name: set again replaces in place, empty is not sent; values arrive intact.
    void formularfelder() {
        TFeldListe felder;
        felder.Setzen("benutzer", DatenModul->Benutzer);
        felder.Setzen("text", "erst");
        felder.Setzen("leer", "x");
        felder.Setzen("zahl", "12.50");
        // Names match without regard to case. This replaces the value of "text" in its own place,
        // so the expected order stays benutzer, text, zahl with the lower-case name.
        felder.Setzen("TEXT", "A & B = €, Größe");
        // An empty value removes "leer" from what is sent, even though it was set before.
        felder.Setzen("leer", "");
        const qint64 vorher = server.LetzteProtokollId();
        QCOMPARE(DatenModul3->PostForm(adresse("/test/formular.php"), felder), QString("<ok/>"));
        const auto log = server.Protokoll(vorher);
        // One log entry: the form went out once, and its fields are compared as the server decoded
        // them.
        QCOMPARE(log.size(), 1);
        const QList<QPair<QString, QString>> erwartet = {
            {"benutzer", "10001"}, {"text", "A & B = €, Größe"}, {"zahl", "12.50"}};
        QCOMPARE(log[0].Felder, erwartet);
    }

    void antwortpruefung_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("fenster");
        QTest::newRow("leer") << "/test/leer.php"
                              << "";
        // The window shows the body as it arrived, so the expected text is the unescaped HTML of
        // the scenario.
        QTest::newRow("kein XML") << "/test/keinxml.php"
                                  << "<html>Wartung</html>";
        QTest::newRow("Fehler 2") << "/test/fehler2.php"
                                  << "Artikel gesperrt";
    }

    // Unusable answers as the server sends them stop the caller; the window shows what the
    // check found, or nothing for an empty answer.
    void antwortpruefung() {
        QFETCH(QString, pfad);
        QFETCH(QString, fenster);
        bool unbrauchbar = false;
        // All three paths answer with status 200, so GetText returns them without error. Only
        // CheckAnswer judges them, and it returns true for an unusable answer.
        const QString antwort = DatenModul3->GetText(adresse(pfad));
        QCOMPARE(pruefen(antwort, unbrauchbar), fenster);
        QVERIFY(unbrauchbar);
    }

    // The progress client drives the bar and the cursor; a second request on it while the
    // first runs is refused with a message, the first one still arrives.
    void fortschrittUndBelegung() {
        bool zweiteVersucht = false;
        // A zero-delay shot runs only when an event loop turns. The first Get must spin one while
        // it waits, and there the second Get on the same client meets the busy one.
        QTimer::singleShot(0, [&] {
            zweiteVersucht = true;
            Schutz([&] { DatenModul3->IdHTTPOpen.Get(adresse("/update/bestellung.fr3")); });
        });
        const auto antwort = DatenModul3->IdHTTPOpen.Get(adresse("/update/angebot.fr3"));
        QVERIFY(!antwort.Body.isEmpty());
        QVERIFY(zweiteVersucht);
        // After the transfer both the maximum and the value of the bar equal the body length.
        QCOMPARE(MainForm->DownloadProgressBar->maximum(), int(antwort.Body.size()));
        QCOMPARE(MainForm->DownloadProgressBar->value(), int(antwort.Body.size()));
        // The busy cursor set during the request is removed again afterwards.
        QVERIFY(!QGuiApplication::overrideCursor());
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.contains("beschäftigt"), qPrintable(gezeigt[0].Text));
    }

    // A download that states no size moves the bar with every block and leaves it at its
    // last position; at no time does the bar animate as busy (a maximum of 0).
    void fortschrittOhneGroesse() {
        const QString zert = arbeit.path() + "/zert";
        TTestServer ohneGroesse(zert + "/server.pem", zert + "/server.key");
        ohneGroesse.Server().Get("/stueckweise",
                                 [](const httplib::Request&, httplib::Response& res) {
                                     res.set_chunked_content_provider(
                                         "image/jpeg", [](size_t bisher, httplib::DataSink& sink) {
                                             // bisher counts the bytes already sent. Writes at 0,
                                             // 8000, 16000, 24000 and 32000 make five blocks, and
                                             // at 40000 the stream ends, so the body is 40000
                                             // bytes sent without a Content-Length.
                                             if (bisher >= 40000)
                                                 sink.done();
                                             else
                                                 sink.write(std::string(8000, 'z').data(), 8000);
                                             return true;
                                         });
                                 });
        QVERIFY(ohneGroesse.Starten());
        QProgressBar* balken = MainForm->DownloadProgressBar;
        QList<int> positionen;
        bool beschaeftigt = false;
        QTimer beobachter;
        // Runs on each pass of the event loop during the Get. It notes any moment at which the
        // maximum is 0 and every new value the bar takes.
        connect(&beobachter, &QTimer::timeout, [&] {
            beschaeftigt = beschaeftigt || balken->maximum() == 0;
            if (positionen.isEmpty() || positionen.last() != balken->value())
                positionen << balken->value();
        });
        beobachter.start(0);
        const auto antwort = DatenModul3->IdHTTPOpen.Get(ohneGroesse.Basis() + "/stueckweise");
        beobachter.stop();
        QCOMPARE(antwort.Body.size(), 40000);
        QVERIFY(!beschaeftigt);
        // At least two distinct positions show that the bar moved during the download and not only
        // at its end.
        QVERIFY2(positionen.size() >= 2, qPrintable(QString::number(positionen.size())));
        QCOMPARE(balken->maximum(), 40000);
        QCOMPARE(balken->value(), 40000);
        // Lets pending events and timers run, after which the bar must still hold its final state.
        QTest::qWait(20);
        QCOMPARE(balken->maximum(), 40000);
        QCOMPARE(balken->value(), 40000);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // An answer above the bound of text answers fails at once, whether its size is announced
    // or only arrives: one request, one message box, and the list keeps what it showed.
    void zuGrosseListe_data() {
        QTest::addColumn<bool>("angekuendigt");
        QTest::newRow("Länge angekündigt (200 MB)") << true;
        QTest::newRow("ohne Länge, stückweise über 64 MB") << false;
    }

    void zuGrosseListe() {
        QFETCH(bool, angekuendigt);
        const QString zert = arbeit.path() + "/zert";
        TTestServer liste(zert + "/server.pem", zert + "/server.key");
        bool riesig = false;
        liste.Server().Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
            liste.Merken(req);
            if (!riesig) {
                res.set_content(kleineListe, "text/xml; charset=UTF-8");
                return;
            }
            const auto block = [](size_t bisher, size_t, httplib::DataSink& sink) {
                const std::string satz(64 * 1024, ' ');
                // Each call writes 64 KiB until more than 70 MB have gone out, which is past the
                // 64 MB bound the message names. Returning false then ends the stream.
                return bisher > (qint64(70) << 20) ? false : sink.write(satz.data(), satz.size());
            };
            // The announced row declares 200 MB up front, while the other row sends chunks with no
            // length at all.
            if (angekuendigt)
                res.set_content_provider(size_t(200) << 20, "text/xml", block);
            else
                res.set_chunked_content_provider("text/xml",
                                                 [block](size_t bisher, httplib::DataSink& sink) {
                                                     return block(bisher, 0, sink);
                                                 });
        });
        QVERIFY(liste.Starten());
        DatenModul->Webroot = liste.Basis() + "/";
        MainForm->ProjekteStringGrid->resize(600, 300);
        // A first, small load fills the grid from kleineListe: a header row and two projects, with
        // id 7 in row 1.
        MainForm->ProjekteLaden(true);
        QCOMPARE(MainForm->ProjekteStringGrid->Cells(0, 1), QString("7"));

        riesig = true;
        // Clears the server's request record and the recorded boxes, so the counts below cover
        // only the oversized load.
        liste.Vergessen();
        Dialoge::GezeigtLeeren();
        Schutz([] { MainForm->ProjekteLaden(true); });
        // One request only: the oversized answer is not retried the way a failed status is.
        QCOMPARE(liste.Anfragen().size(), size_t(1));
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.contains("ist größer als 64 MB und wurde abgebrochen"),
                 qPrintable(gezeigt[0].Text));
        // Three rows, and the parsed document still holds the earlier list, so the failed load
        // left the shown data untouched.
        QCOMPARE(MainForm->ProjekteStringGrid->RowCount(), 3);
        QCOMPARE(MainForm->ProjekteStringGrid->Cells(0, 1), QString("7"));
        QCOMPARE(MainForm->ProjekteStringGrid->Cells(7, 2), QString("Halle"));
        QCOMPARE(DatenModul->XMLDocument.DocumentElement().Child(1).ChildText("ID"), QString("7"));
    }

    void cleanupTestCase() { server.Stop(); }
};

KT_FENSTER_TEST_MAIN(TestAnfragen)
#include "test_anfragen.moc"
