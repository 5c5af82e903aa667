// The program run as a whole: the real executable copied into a temporary program folder.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramm : public QObject {
    Q_OBJECT

private:
    struct Lauf {
        int exitCode = -1;
        QStringList protokoll;
    };

    // Copies the program into the folder and runs it; message boxes are answered and
    // recorded through the dialog protocol.
    static Lauf starten(const QString& ordner) {
        const QString programm = ordner + "/KavrionTabLino";
        QFile::remove(programm);
        if (!QFile::copy(KT_PROGRAMM, programm))
            qFatal("Programm nicht kopiert");
        QProcess prozess;
        auto umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("KAVRION_DIALOGE_PROTOKOLL", ordner + "/dialoge.txt");
        umgebung.insert("XDG_CONFIG_HOME", ordner + "/config");
        prozess.setProcessEnvironment(umgebung);
        prozess.setWorkingDirectory(ordner);
        prozess.start(programm, {});
        Lauf lauf;
        if (!prozess.waitForFinished(60000)) {
            prozess.kill();
            prozess.waitForFinished();
            return lauf;
        }
        lauf.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -2;
        QFile datei(ordner + "/dialoge.txt");
        if (datei.open(QIODevice::ReadOnly))
            lauf.protokoll = QString::fromUtf8(datei.readAll()).split('\n', Qt::SkipEmptyParts);
        return lauf;
    }

    static void sperren(const QString& ordner, const QString& name) {
        QFile datei(ordner + "/" + name);
        QVERIFY(datei.open(QIODevice::WriteOnly));
    }

private slots:
    void ordnerNichtAnlegbar_data() {
        QTest::addColumn<QStringList>("gesperrt");
        QTest::addColumn<QStringList>("erwartet");
        const QString cache = "Fehler|Das Zwischenspeicher-Verzeichnis konnte nicht erstellt "
                              "werden. Bitte prüfen Sie ob Sie Schreibrechte auf diesem Laufwerk "
                              "haben.";
        const QString vorlagen = "Fehler|Das Vorlagen-Verzeichnis konnte nicht erstellt werden. "
                                 "Bitte prüfen Sie ob Sie Schreibrechte auf diesem Laufwerk haben.";
        QTest::newRow("Cache") << QStringList{"Cache"} << QStringList{cache};
        QTest::newRow("Vorlagen") << QStringList{"Vorlagen"} << QStringList{vorlagen};
        QTest::newRow("beide") << QStringList{"Cache", "Vorlagen"} << QStringList{cache, vorlagen};
    }

    // A folder that cannot be created: its box (both in order when both fail), then the
    // program ends without a login window and with exit code 0.
    void ordnerNichtAnlegbar() {
        QFETCH(QStringList, gesperrt);
        QFETCH(QStringList, erwartet);
        QTemporaryDir ordner;
        for (const QString& name : gesperrt)
            sperren(ordner.path(), name);
        const Lauf lauf = starten(ordner.path());
        QCOMPARE(lauf.exitCode, 0);
        QCOMPARE(lauf.protokoll, erwartet);
    }
};

QTEST_GUILESS_MAIN(TestProgramm)
#include "test_programm.moc"
