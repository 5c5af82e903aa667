// The rules of the data index and the cache names of its items, without a window.

#include "mainwindow/Datenindex.h"
#include "platform/IniDatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Exercises Datenindex's static helpers against INI files written into a temporary folder.
class TestDatenindex : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;

    // Every call writes the same file name, and WriteOnly truncates, so each row replaces the
    // previous file's content.
    QString indexDatei(const QByteArray& inhalt) {
        const QString pfad = ordner.path() + "/software.ini";
        QFile datei(pfad);
        datei.open(QIODevice::WriteOnly);
        datei.write(inhalt);
        return pfad;
    }

private slots:
    // An empty expected name means the key must be refused.
    void cacheDatei_data() {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("name"); // empty: no file of the cache
        QTest::newRow("gewöhnlich") << "ARolltec"
                                    << "KatalogARolltec7.pdf";
        QTest::newRow("Umlaut und Blank") << "BSonnix Süd"
                                          << "KatalogBSonnix Süd7.pdf";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("Schrägstrich") << "A/../../Vorlagen/x"
                                      << "";
        QTest::newRow("Backslash") << "A\\..\\x"
                                   << "";
        QTest::newRow("zwei Punkte") << "A..x"
                                     << "";
        // A control character inside the key is refused just like path separators and "..".
        QTest::newRow("Steuerzeichen") << QString("A\nB") << "";
    }

    // A maker key becomes part of a file name only when the file stays in the cache folder.
    void cacheDatei() {
        QFETCH(QString, schluessel);
        QFETCH(QString, name);
        const QString cache = ordner.path() + "/Cache";
        const QString datei =
            Datenindex::CacheDatei(cache, TKatalogArt::Katalog, schluessel, 7, ".pdf");
        // An accepted key gives the cache folder plus "Katalog", the key, the number and the
        // extension; for example key "ARolltec", number 7 and ".pdf" give KatalogARolltec7.pdf.
        QCOMPARE(datei, name.isEmpty() ? QString() : cache + "/" + name);
        // SichererSchluessel must agree with CacheDatei on every key.
        QCOMPARE(Datenindex::SichererSchluessel(schluessel), !name.isEmpty());
    }

    // The Prospekt kind gives "Prospekt" in the file name and "PROSPEKT" in the index section
    // name.
    void prospektNamen() {
        QCOMPARE(Datenindex::CacheDatei("/p/Cache", TKatalogArt::Prospekt, "CMotora", 12, ".jpg"),
                 QString("/p/Cache/ProspektCMotora12.jpg"));
        QCOMPARE(Datenindex::Abschnitt(TKatalogArt::Prospekt, "CMotora", 12),
                 QString("PROSPEKTCMotora12"));
    }

    void herstellername() {
        // The first character of the key is dropped as a prefix, so a one-character key leaves an
        // empty name.
        QCOMPARE(Datenindex::Herstellername("ARolltec"), QString("Rolltec"));
        QCOMPARE(Datenindex::Herstellername("A"), QString());
        QVERIFY(Datenindex::NameAlsSchluesselMoeglich("Rolltec"));
        // Empty or blank names are refused, as are names containing '=', brackets, a leading ';'
        // or a line break.
        for (const QString name : {"", "  ", "a=b", "x[1]", ";Kommentar", "a\r\nb"})
            QVERIFY2(!Datenindex::NameAlsSchluesselMoeglich(name), qPrintable(name));
    }

    void eintragUndVersion_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<int>("eintragVersion");
        QTest::newRow("vollständig")
            << QByteArray("[Einstellungen]\r\nVersion=3\r\n[KATALOGARolltec2]\r\nBILD=b/2.jpg\r\n"
                          "URL=p/2.pdf\r\nVERSION=4\r\n")
            << 3 << "b/2.jpg" << 4;
        // A non-numeric Version and a VERSION of "2a" both fall back to 1, while BILD is still
        // read.
        QTest::newRow("Version keine Zahl")
            << QByteArray("[Einstellungen]\r\nVersion=drei\r\n[KATALOGARolltec2]\r\n"
                          "BILD=b/2.jpg\r\nVERSION=2a\r\n")
            << 1 << "b/2.jpg" << 1;
        // Empty content and non-INI content both give version 1 and an item with no picture.
        QTest::newRow("leer") << QByteArray() << 1 << "" << 1;
        QTest::newRow("kein INI") << QByteArray("<html><body>Fehler</body></html>") << 1 << "" << 1;
    }

    // Missing and unreadable values count as version 1 and as no item.
    void eintragUndVersion() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, version);
        QFETCH(QString, bild);
        QFETCH(int, eintragVersion);
        const TIniDatei index(indexDatei(inhalt));
        QCOMPARE(Datenindex::Version(&index), version);
        const TKatalogEintrag eintrag =
            Datenindex::Eintrag(&index, TKatalogArt::Katalog, "ARolltec", 2);
        QCOMPARE(eintrag.Bild, bild);
        QCOMPARE(eintrag.Version, eintragVersion);
        // With no BUECHER section there is no maker key.
        QCOMPARE(Datenindex::Herstellerschluessel(&index, 1), QString());
    }

    // A null index is accepted and yields the defaults: version 1 and empty strings.
    void ohneIndex() {
        QCOMPARE(Datenindex::Version(nullptr), 1);
        QCOMPARE(Datenindex::Herstellertitel(nullptr, 1), QString());
        QCOMPARE(Datenindex::Eintrag(nullptr, TKatalogArt::Katalog, "A", 1).Url, QString());
    }
};

QTEST_GUILESS_MAIN(TestDatenindex)
#include "test_datenindex.moc"
