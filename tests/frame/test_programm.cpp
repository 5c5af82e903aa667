// The programs run as a whole: the real executables copied into a temporary program folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

class TestProgramm : public QObject {
    Q_OBJECT

private:
    struct Lauf {
        int exitCode = -1;
        QStringList protokoll;
    };

    // Runs the program with the current folder `arbeit`, which holds the dialog protocol
    // through which message boxes are answered and recorded.
    static Lauf ausfuehren(const QString& programm, const QString& arbeit) {
        QProcess prozess;
        auto umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("KAVRION_DIALOGE_PROTOKOLL", arbeit + "/dialoge.txt");
        umgebung.insert("XDG_CONFIG_HOME", arbeit + "/config");
        prozess.setProcessEnvironment(umgebung);
        prozess.setWorkingDirectory(arbeit);
        prozess.start(programm, {});
        Lauf lauf;
        if (!prozess.waitForFinished(60000)) {
            prozess.kill();
            prozess.waitForFinished();
            return lauf;
        }
        lauf.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -2;
        QFile datei(arbeit + "/dialoge.txt");
        if (datei.open(QIODevice::ReadOnly))
            lauf.protokoll = QString::fromUtf8(datei.readAll()).split('\n', Qt::SkipEmptyParts);
        return lauf;
    }

    // Copies the program into the folder and runs it there.
    static Lauf starten(const QString& ordner) {
        const QString programm = ordner + "/KavrionTabLino";
        QFile::remove(programm);
        if (!QFile::copy(KT_PROGRAMM, programm))
            qFatal("Programm nicht kopiert");
        return ausfuehren(programm, ordner);
    }

    // Runs the program file, given by the bytes of its path, through a link of the same
    // name in `arbeit`.
    static Lauf ueberVerweis(const QByteArray& programm, const QString& arbeit) {
        const QString verweis = arbeit + "/" + QFileInfo(QFile::decodeName(programm)).fileName();
        if (::symlink(programm.constData(), QFile::encodeName(verweis).constData()) != 0)
            qFatal("Verweis nicht angelegt");
        return ausfuehren(verweis, arbeit);
    }

    // The names in the folder given by the bytes of its path.
    static QList<QByteArray> eintraege(const QByteArray& ordner) {
        QList<QByteArray> namen;
        DIR* verzeichnis = ::opendir(ordner.constData());
        while (const dirent* eintrag = verzeichnis ? ::readdir(verzeichnis) : nullptr) {
            const QByteArray name = eintrag->d_name;
            if (name != "." && name != "..")
                namen << name;
        }
        if (verzeichnis)
            ::closedir(verzeichnis);
        std::sort(namen.begin(), namen.end());
        return namen;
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

    // A program folder whose path is not UTF-8 (a Latin-1 "ä", as unpacked from an old
    // archive): each program says so, naming the folder, and ends with exit code 0 before it
    // reads or writes a file. Nothing is made anywhere: not in the folder, not in the current
    // folder, not in "/".
    void programmordnerUnlesbar_data() {
        QTest::addColumn<QString>("programm");
        QTest::newRow("Hauptprogramm") << QStringLiteral(KT_PROGRAMM);
        QTest::newRow("Starter") << QStringLiteral(KT_STARTER);
    }

    void programmordnerUnlesbar() {
        QFETCH(QString, programm);
        QTemporaryDir arbeit;
        const QByteArray ordner = QFile::encodeName(arbeit.path()) + "/lat\xe4in";
        const QByteArray name = QFile::encodeName(QFileInfo(programm).fileName());
        const QByteArray ini = "[Einstellungen]\r\nBenutzer=10001\r\n";
        namespace fs = std::filesystem;
        fs::create_directory(ordner.toStdString());
        // QTemporaryDir cannot name that folder to remove it.
        const auto weg = qScopeGuard([&] { fs::remove_all(ordner.toStdString()); });
        fs::copy_file(QFile::encodeName(programm).toStdString(),
                      (ordner + "/" + name).toStdString());
        {
            std::FILE* datei = std::fopen((ordner + "/KavrionTabLino.ini").constData(), "wb");
            QVERIFY(datei);
            std::fwrite(ini.constData(), 1, size_t(ini.size()), datei);
            std::fclose(datei);
        }
        const bool wurzelCache = QFileInfo::exists("/Cache");
        const bool wurzelVorlagen = QFileInfo::exists("/Vorlagen");

        const Lauf lauf = ueberVerweis(ordner + "/" + name, arbeit.path());

        QCOMPARE(lauf.exitCode, 0);
        QCOMPARE(lauf.protokoll,
                 QStringList{QFileInfo(programm).fileName() + "|Der Programmordner \"" +
                             arbeit.path() +
                             "/lat\\xE4in\" kann nicht verwendet werden: sein Pfad enthält "
                             "Zeichen, die nicht als UTF-8 lesbar sind (als \\xNN gezeigt). Bitte "
                             "benennen Sie den Ordner um oder legen Sie das Programm in einen "
                             "Ordner mit einem anderen Namen. Das Programm wird beendet."});
        QList<QByteArray> erwartet{"KavrionTabLino.ini", name};
        std::sort(erwartet.begin(), erwartet.end());
        QCOMPARE(eintraege(ordner), erwartet);
        std::ifstream gelesen((ordner + "/KavrionTabLino.ini").toStdString(), std::ios::binary);
        const std::string inhalt((std::istreambuf_iterator<char>(gelesen)),
                                 std::istreambuf_iterator<char>());
        QCOMPARE(QByteArray::fromStdString(inhalt), ini);
        QCOMPARE(eintraege(QFile::encodeName(arbeit.path())),
                 (QList<QByteArray>{name, "dialoge.txt", "lat\xe4in"}));
        QCOMPARE(QFileInfo::exists("/Cache"), wurzelCache);
        QCOMPARE(QFileInfo::exists("/Vorlagen"), wurzelVorlagen);
    }

    // A folder whose name holds a UTF-8 "ä" is the program folder as any other: "Cache" is
    // made in it, and a plain file "Vorlagen" there is in the way as in any folder.
    void programmordnerUtf8() {
        QTemporaryDir arbeit;
        const QString ordner = arbeit.path() + "/lat\u00e4in";
        QVERIFY(QDir().mkpath(ordner));
        sperren(ordner, "Vorlagen");
        QVERIFY(QFile::copy(KT_PROGRAMM, ordner + "/KavrionTabLino"));
        const Lauf lauf =
            ueberVerweis(QFile::encodeName(ordner + "/KavrionTabLino"), arbeit.path());
        QCOMPARE(lauf.exitCode, 0);
        QCOMPARE(lauf.protokoll,
                 QStringList{"Fehler|Das Vorlagen-Verzeichnis konnte nicht erstellt werden. Bitte "
                             "prüfen Sie ob Sie Schreibrechte auf diesem Laufwerk haben."});
        QVERIFY(QFileInfo(ordner + "/Cache").isDir());
        QVERIFY(!QFileInfo::exists(arbeit.path() + "/Cache"));
    }
};

QTEST_GUILESS_MAIN(TestProgramm)
#include "test_programm.moc"
