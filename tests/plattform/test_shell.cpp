// The desktop's "open" as the windows use it. Where the desktop cannot open a file (no
// launcher: none on PATH, and the offscreen platform of the tests has none at all), the user
// learns which kind of file could not be shown and where it lies; where the desktop takes
// the file, nothing is said.

#include "platform/gui/Anwendung.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

// Takes what the desktop is asked to open.
class TEmpfaenger : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Adressen;

public slots:
    void oeffnen(const QUrl& adresse) { Adressen << adresse; }
};

class TestShell : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;

    QString datei(const QString& name) {
        const QString pfad = arbeit.filePath(name);
        QFile inhalt(pfad);
        if (!inhalt.open(QIODevice::WriteOnly))
            qFatal("Datei nicht angelegt");
        inhalt.write("%PDF-1.4\n");
        return pfad;
    }

private slots:
    void initTestCase() {
        // Nothing but PATH may lead the desktop to a launcher.
        for (const char* name : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP",
                                 "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);
        QVERIFY(QDir().mkpath(arbeit.filePath("leer")));
        qputenv("PATH", QFile::encodeName(arbeit.filePath("leer")));
    }

    void init() { Dialoge::TestBetrieb(true); }

    // No launcher: one box "Fehler" per file, naming the kind of file by its suffix; the busy
    // cursor of the download that brought the file is gone while it is up.
    void keinProgramm_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("art");
        QTest::newRow("Katalog") << "KatalogHS3.pdf"
                                 << "PDF-Dateien";
        QTest::newRow("Endung groß, Leerzeichen") << "Prospekt 2.PDF"
                                                  << "PDF-Dateien";
        QTest::newRow("Anlage") << "Montage.jpg"
                                << "JPG-Dateien";
        QTest::newRow("ohne Endung") << "Liesmich"
                                     << "diese Datei";
    }

    void keinProgramm() {
        QFETCH(QString, name);
        QFETCH(QString, art);
        const QString pfad = datei(name);
        Cursor::AnwendungStartet();
        Shell::Oeffnen(pfad);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(Dialoge::Gezeigt().size(), 1);
        QCOMPARE(Dialoge::Gezeigt()[0].Titel, QString("Fehler"));
        QCOMPARE(Dialoge::Gezeigt()[0].Text, "Es wurde kein Programm gefunden, das " + art +
                                                 " anzeigen kann. Die Datei liegt unter:\n" + pfad);
    }

    // A desktop that takes the file (here through Qt's own hook for it, since the offscreen
    // platform of the tests has no launcher at all): it gets the file, and nothing is said.
    void angenommen() {
        TEmpfaenger empfaenger;
        QDesktopServices::setUrlHandler("file", &empfaenger, "oeffnen");
        const auto zurueck = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
        const QString pfad = datei("Prospekt 7.pdf");
        Shell::Oeffnen(pfad);
        QCOMPARE(empfaenger.Adressen, QList<QUrl>{QUrl::fromLocalFile(pfad)});
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }
};

int main(int argc, char** argv) {
    TAnwendung anwendung(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"
