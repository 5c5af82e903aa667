// The report engine from outside: templates as real files, loaded, laid out over data
// sets, and the page model checked for what lands on which page at which place.

#include "Berichtshilfe.h"

#include "report/Aufbereitung.h"
#include "report/BerichtFehler.h"
#include "report/PdfExport.h"
#include "report/Schriftwahl.h"
#include "report/Seitenmaler.h"
#include "report/Vorlage.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Berichtshilfe;

namespace {

constexpr double genau = 0.01;
const double rand10 = 10 * EinheitenJeMm;
const double a4Hoehe = 297 * EinheitenJeMm;

const QString artikelband =
    QStringLiteral(R"(DataSet="ArtikelfrxDBDataset1" DataSetName="ArtikelfrxDBDataset1")");

QString Memo(const QString& name, const QString& attribute, const QString& text) {
    return QStringLiteral(R"(<TfrxMemoView Name="%1" %2 Text="%3"/>)").arg(name, attribute, text);
}

// The text runs of a page in order, as "text" or, with `fett`, "text|1" / "text|0".
QStringList Texte(const TSeite& seite, bool fett = false) {
    QStringList texte;
    for (const TTextStueck& stueck : seite.Texte)
        texte << (fett ? stueck.Text + (stueck.Schrift.Fett ? "|1" : "|0") : stueck.Text);
    return texte;
}

// Records the files opened in a folder (inotify), to show that nothing touched them.
class TDateiwache {
public:
    explicit TDateiwache(const QString& ordner)
        : fd(inotify_init1(IN_NONBLOCK)) {
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(ordner).constData(), IN_OPEN | IN_ACCESS);
    }
    ~TDateiwache() {
        if (fd >= 0)
            close(fd);
    }
    bool Bereit() const { return fd >= 0; }

    QStringList Geoeffnet() {
        QStringList namen;
        alignas(inotify_event) char puffer[4096];
        ssize_t gelesen;
        while ((gelesen = read(fd, puffer, sizeof puffer)) > 0) {
            for (ssize_t i = 0; i < gelesen;) {
                const auto* ereignis = reinterpret_cast<const inotify_event*>(puffer + i);
                if (ereignis->len > 0)
                    namen << QString::fromUtf8(ereignis->name);
                i += ssize_t(sizeof(inotify_event)) + ereignis->len;
            }
        }
        return namen;
    }

private:
    int fd;
};

} // namespace

class TestBericht : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void nichtLesbar_data();
    void nichtLesbar();
    void nachsichtig();
    void aufbereitenScheitert_data();
    void aufbereitenScheitert();
    void datenmenge();

    void ausdruecke_data();
    void ausdruecke();
    void werteWoertlich_data();
    void werteWoertlich();
    void fettschrift_data();
    void fettschrift();
    void zeilenumbrueche_data();
    void zeilenumbrueche();
    void umbruch_data();
    void umbruch();
    void ausrichtung_data();
    void ausrichtung();
    void zeichnung();
    void schriften_data();
    void schriften();

    void seitenumbruch_data();
    void seitenumbruch();
    void kopfBleibtBeiErsterZeile();
    void zusammenfassungAufNeueSeite();
    void zuHoheBaender_data();
    void zuHoheBaender();
    void geteilteBaender_data();
    void geteilteBaender();
    void geteilterRest();
    void dehnung_data();
    void dehnung();
    void listen_data();
    void listen();
    void seitenvorlagen();

private:
    // Writes the template into a file of its own, loads and prepares it; a failure gives
    // no pages and leaves its message in `fehler`.
    TSeiten Aufbereiten(const QByteArray& vorlage, const QList<TDatenmenge>& mengen,
                        const QDate& datum = QDate(2024, 3, 5));
    TSeiten Aufbereiten(const QString& baender, const QList<TDatenmenge>& mengen) {
        return Aufbereiten(Vorlage(baender), mengen);
    }

    QTemporaryDir ordner;
    int dateien = 0;
    QString fehler;
};

void TestBericht::initTestCase() {
    QVERIFY(ordner.isValid());
}

TSeiten TestBericht::Aufbereiten(const QByteArray& vorlage, const QList<TDatenmenge>& mengen,
                                 const QDate& datum) {
    fehler.clear();
    const QString pfad = ordner.filePath(QStringLiteral("vorlage%1.fr3").arg(++dateien));
    if (!Schreiben(pfad, vorlage))
        return {};
    try {
        return Bericht::Aufbereiten(Bericht::VorlageLaden(pfad), mengen, datum);
    } catch (const EBerichtFehler& ausnahme) {
        fehler = ausnahme.Message;
        qWarning("%s", qPrintable(fehler));
        return {};
    }
}

// ---- Loading ----

void TestBericht::nichtLesbar_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("kein XML") << QByteArray("Angebot") << "kein lesbares XML";
    QTest::newRow("leer") << QByteArray() << "kein lesbares XML";
    QTest::newRow("abgebrochen") << QByteArray("<TfrxReport><TfrxReportPage>")
                                 << "kein lesbares XML";
    QTest::newRow("Binärdaten") << QByteArray("PK\x03\x04\x00\x01", 6) << "kein lesbares XML";
    QTest::newRow("fremde Wurzel")
        << QByteArray("<html><body>Angebot</body></html>") << "keine Berichtsvorlage";
    QTest::newRow("fehlende Datei") << QByteArray() << "kann nicht gelesen werden";
}

void TestBericht::nichtLesbar() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    const QString pfad = ordner.filePath(QString::fromUtf8(QTest::currentDataTag()) + ".fr3");
    if (meldung != "kann nicht gelesen werden")
        QVERIFY(Schreiben(pfad, inhalt));
    try {
        Bericht::VorlageLaden(pfad);
        QFAIL("geladen");
    } catch (const EBerichtFehler& fehler) {
        QVERIFY2(fehler.Message.contains(meldung), qPrintable(fehler.Message));
    }
}

// Scripts, event handlers, variables, pictures, PDF objects, dialogs, unknown bands and
// attributes: skipped, never run, and none of the files they name is opened.
void TestBericht::nachsichtig() {
    const QString fremd = ordner.filePath("fremd");
    QVERIFY(QDir().mkpath(fremd));
    for (const char* name : {"bild.png", "anlage.pdf", "geheim.txt"})
        QVERIFY(Schreiben(fremd + "/" + name, "Inhalt"));
    TDateiwache wache(fremd);
    QVERIFY(wache.Bereit());

    const QString vorlage = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TfrxReport [ <!ENTITY geheim SYSTEM "file://%1/geheim.txt"> ]>
<TfrxReport Version="6.0" ScriptLanguage="PascalScript" ScriptText.Text="begin Exec('rm') end." Neu="1">
  <Datasets><item DataSet="ArtikelfrxDBDataset1" DataSetName="ArtikelfrxDBDataset1"/></Datasets>
  <Variables><item Name=" Firma"/><item Name="Firma" Value="'Kavrion'"/></Variables>
  <TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000"/>
  <TfrxReportPage Name="Page1" OnBeforePrint="Page1OnBeforePrint" Wasserzeichen="ja">
    <TfrxReportTitle Name="Titel" Height="200" Top="0" OnBeforePrint="TitelOnBeforePrint" Farbe="rot">
      <TfrxMemoView Name="Bekannt" Left="0" Top="0" Width="400" Height="20" OnAfterData="Los" Wunsch="y" Text="Bekannt[Firma] [&lt;Firma&gt;]"/>
      <TfrxPictureView Name="Bild" Left="0" Top="30" Width="100" Height="100" FileLink="%1/bild.png" Picture.PropData="0A0B"/>
      <TfrxPictureView Name="Netz" Left="0" Top="30" Width="100" Height="100" FileLink="http://127.0.0.1:9/bild.png"/>
      <TfrxPDFView Name="Pdf" Left="0" Top="30" Width="100" Height="100" FileLink="%1/anlage.pdf"/>
      <TfrxRichView Name="Rich" Left="0" Top="30" Width="100" Height="100" Text="Reich"/>
      <TfrxMemoView Name="Entitaet" Left="0" Top="140" Width="400" Height="20" Text="&geheim;"/>
      <TfrxMemoView Name="Versteckt" Visible="False" Left="0" Top="170" Width="400" Height="20" Text="Versteckt"/>
    </TfrxReportTitle>
    <TfrxGroupHeader Name="Gruppe" Height="20" Top="220" Condition="ArtikelfrxDBDataset1.&quot;Pos&quot;">
      <TfrxMemoView Name="G" Left="0" Top="0" Width="400" Height="20" Text="Gruppenkopf"/>
    </TfrxGroupHeader>
    <TfrxMasterData Name="Daten" Height="20" Top="260" %2 OnBeforePrint="DatenOnBeforePrint">
      <TfrxMemoView Name="Pos" Left="0" Top="0" Width="400" Height="20" Text="Zeile [ArtikelfrxDBDataset1.&quot;Pos&quot;]"/>
      <TfrxSubreport Name="Unterbericht" Left="0" Top="0" Width="10" Height="10" Page="Page2"/>
    </TfrxMasterData>
  </TfrxReportPage>
  <TfrxDialogPage Name="Dialog"><TfrxButtonControl Name="Knopf" Caption="Los"/></TfrxDialogPage>
</TfrxReport>
)")
                                .arg(fremd, artikelband);
    TDatenmenge positionen = Artikel();
    positionen.Anhaengen({"1"});
    positionen.Anhaengen({"2"});

    const TSeiten seiten = Aufbereiten(vorlage.toUtf8(), {positionen});
    QCOMPARE(seiten.size(), 1);
    QCOMPARE(seiten[0].Text(), QStringLiteral("Bekannt\n&geheim;\nZeile 1\nZeile 2"));
    QImage bild(800, 1200, QImage::Format_RGB32);
    QPainter maler(&bild);
    Bericht::SeiteMalen(maler, seiten[0]);
    maler.end();
    QCOMPARE(wache.Geoeffnet(), QStringList());
}

void TestBericht::aufbereitenScheitert_data() {
    QTest::addColumn<QByteArray>("vorlage");
    QTest::addColumn<QString>("meldung");
    const QString memo =
        QStringLiteral(R"(<TfrxReportTitle Name="T" Height="20">%1</TfrxReportTitle>)");
    QTest::newRow("unbekannte Datenmenge")
        << Vorlage(
               memo.arg(Memo("Memo1", "Width=\"100\" Height=\"20\"", "[Kunden.&quot;Name&quot;]")))
        << "Objekt \"Memo1\" verwendet die unbekannte Datenmenge \"Kunden\"";
    QTest::newRow("unbekanntes Feld")
        << Vorlage(memo.arg(Memo("Memo2", "Width=\"100\" Height=\"20\"",
                                 "[DokumentfrxDBDataset1.&quot;Steuer&quot;]")))
        << "unbekannte Feld \"Steuer\" der Datenmenge \"DokumentfrxDBDataset1\"";
    // Found before anything is printed: the band never prints, as there are no records.
    QTest::newRow("Feld in einem Band ohne Datensätze")
        << Vorlage(QStringLiteral(R"(<TfrxMasterData Name="D" Height="20" %1>%2</TfrxMasterData>)")
                       .arg(artikelband, Memo("Memo3", "Width=\"100\" Height=\"20\"",
                                              "[ArtikelfrxDBDataset1.&quot;Rabatt&quot;]")))
        << "unbekannte Feld \"Rabatt\"";
    QTest::newRow("Datenband über unbekannte Datenmenge")
        << Vorlage(R"(<TfrxMasterData Name="Zahlungen" Height="20" DataSetName="Zahlungen"/>)")
        << "Datenband \"Zahlungen\" läuft über die unbekannte Datenmenge \"Zahlungen\"";
    QTest::newRow("keine Seite")
        << QByteArray(R"(<?xml version="1.0"?><TfrxReport><TfrxDataPage Name="D"/></TfrxReport>)")
        << "enthält keine Seite";
}

void TestBericht::aufbereitenScheitert() {
    QFETCH(QByteArray, vorlage);
    QFETCH(QString, meldung);
    QVERIFY(Aufbereiten(vorlage, {Kopf(), Artikel()}).isEmpty());
    QVERIFY2(fehler.contains(meldung), qPrintable(fehler));
}

void TestBericht::datenmenge() {
    TDatenmenge kopf = Kopf({{"komission", "Nord"}});
    QCOMPARE(kopf.Wert(0, "Komission"), QStringLiteral("Nord"));
    QCOMPARE(kopf.Wert(1, "Komission"), QString());
    QCOMPARE(kopf.Wert(0, "Unbekannt"), QString());
    QVERIFY_THROWS_EXCEPTION(EBerichtFehler, kopf.Setzen(0, "Unbekannt", "x"));
    QVERIFY_THROWS_EXCEPTION(EBerichtFehler, kopf.Setzen(1, "Datum", "x"));
    QVERIFY_THROWS_EXCEPTION(EBerichtFehler, TDatenmenge("A", {"Feld", "feld"}));
    TDatenmenge klein("A", {"Eins", "Zwei"});
    QVERIFY_THROWS_EXCEPTION(EBerichtFehler, klein.Anhaengen({"1", "2", "3"}));
    QCOMPARE(klein.Anhaengen({"1"}), 0);
    QCOMPARE(klein.Wert(0, "Zwei"), QString());
    // Two data sets of one name cannot be told apart by a template.
    QVERIFY(Aufbereiten(Vorlage(""), {Kopf(), TDatenmenge("dokumentfrxdbdataset1", {})}).isEmpty());
    QVERIFY(fehler.contains("doppelt"));
}

// ---- Texts ----

void TestBericht::ausdruecke_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gedruckt");
    QTest::newRow("Feld") << "[DokumentfrxDBDataset1.&quot;Komission&quot;]"
                          << "Baustelle Nord";
    QTest::newRow("Namen ohne Groß/klein") << "[dokumentfrxdbdataset1.&quot;KOMISSION&quot;]"
                                           << "Baustelle Nord";
    QTest::newRow("Leerzeichen") << "[ DokumentfrxDBDataset1 . &quot;Komission&quot; ]"
                                 << "Baustelle Nord";
    QTest::newRow("mehrere") << "[DokumentfrxDBDataset1.&quot;Datum&quot;], "
                                "[DokumentfrxDBDataset1.&quot;Sachbearbeiter&quot;]"
                             << "01.02.2024, Frau Roth";
    QTest::newRow("Seiten") << "Seite [Page#] von [TotalPages#]"
                            << "Seite 1 von 1";
    QTest::newRow("Datum") << "Gedruckt am [Date]"
                           << "Gedruckt am 05.03.2024";
    QTest::newRow("Variable") << "A[Firma]B"
                              << "AB";
    QTest::newRow("Rechnung") << "x[1 + 2]y"
                              << "xy";
    QTest::newRow("offene Klammer") << "Preis [EUR"
                                    << "Preis [EUR";
    QTest::newRow("schließende Klammer") << "[DokumentfrxDBDataset1.&quot;Komission&quot;]]"
                                         << "Baustelle Nord]";
}

void TestBericht::ausdruecke() {
    QFETCH(QString, text);
    QFETCH(QString, gedruckt);
    const TSeiten seiten =
        Aufbereiten(QStringLiteral(R"(<TfrxReportTitle Name="T" Height="30">%1</TfrxReportTitle>)")
                        .arg(Memo("M", R"(Left="0" Top="0" Width="600" Height="20")", text)),
                    {Kopf({{"Komission", "Baustelle Nord"},
                           {"Datum", "01.02.2024"},
                           {"Sachbearbeiter", "Frau Roth"}}),
                     Artikel()});
    QCOMPARE(seiten.size(), 1);
    QCOMPARE(seiten[0].Text(), gedruckt);
}

// Field values are inserted as text: neither expressions nor tags other than bold.
void TestBericht::werteWoertlich_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("gedruckt");
    QTest::newRow("Feld im Wert") << "[DokumentfrxDBDataset1.\"Komission\"]"
                                  << "[DokumentfrxDBDataset1.\"Komission\"]";
    QTest::newRow("Variablen im Wert") << "[Page#] von [TotalPages#] am [Date]"
                                       << "[Page#] von [TotalPages#] am [Date]";
    QTest::newRow("fremde Tags") << "<i>kursiv</i> <u>unter</u> <br>"
                                 << "<i>kursiv</i> <u>unter</u> <br>";
    QTest::newRow("Kleiner-Zeichen") << "a < b > c <"
                                     << "a < b > c <";
    QTest::newRow("Entitäten") << "&amp; &lt;b&gt;"
                               << "&amp; &lt;b&gt;";
    QTest::newRow("halber Tag") << "<b"
                                << "<b";
    QTest::newRow("fett") << "<b>fett</b> normal"
                          << "fett normal";
}

void TestBericht::werteWoertlich() {
    QFETCH(QString, wert);
    QFETCH(QString, gedruckt);
    TDatenmenge positionen = Artikel();
    positionen.Anhaengen({"1", "", "", "", wert});
    const TSeiten seiten = Aufbereiten(
        QStringLiteral(R"(<TfrxMasterData Name="D" Height="20" %1>%2</TfrxMasterData>)")
            .arg(artikelband,
                 Memo("B", R"(Left="0" Top="0" Width="600" Height="20" AllowHTMLTags="True")",
                      "[ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]")),
        {Kopf({{"Komission", "Nord"}}), positionen});
    QCOMPARE(seiten.size(), 1);
    QCOMPARE(seiten[0].Text(), gedruckt);
}

void TestBericht::fettschrift_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<QStringList>("stuecke");
    QTest::addColumn<QList<int>>("zeilen"); // line of each run, counted from the first
    QTest::newRow("Tags an") << "A<b>b</b>c" << true << QStringList{"A|0", "b|1", "c|0"}
                             << QList<int>{0, 0, 0};
    QTest::newRow("Großbuchstaben")
        << "A<B>b</B>c" << true << QStringList{"A|0", "b|1", "c|0"} << QList<int>{0, 0, 0};
    QTest::newRow("Tags aus") << "A<b>b</b>c" << false << QStringList{"A<b>b</b>c|0"}
                              << QList<int>{0};
    QTest::newRow("Artikelnummer") << "<b>RL-00001</b>\nRollladen" << true
                                   << QStringList{"RL-00001|1", "Rollladen|0"} << QList<int>{0, 1};
    QTest::newRow("offen bis zum Ende")
        << "<b>fett\nweiter" << true << QStringList{"fett|1", "weiter|1"} << QList<int>{0, 1};
    QTest::newRow("Schließen ohne Öffnen")
        << "a</b>b" << true << QStringList{"ab|0"} << QList<int>{0};
}

void TestBericht::fettschrift() {
    QFETCH(QString, wert);
    QFETCH(bool, tags);
    QFETCH(QStringList, stuecke);
    QFETCH(QList<int>, zeilen);
    TDatenmenge positionen = Artikel();
    positionen.Anhaengen({"", "", "", "", wert});
    const TSeiten seiten = Aufbereiten(
        QStringLiteral(R"(<TfrxMasterData Name="D" Height="40" %1>%2</TfrxMasterData>)")
            .arg(artikelband,
                 Memo("B",
                      QStringLiteral(
                          R"(Left="0" Top="0" Width="600" Height="40" AllowHTMLTags="%1")")
                          .arg(tags ? "True" : "False"),
                      "[ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]")),
        {Kopf(), positionen});
    QCOMPARE(seiten.size(), 1);
    const QList<TTextStueck>& texte = seiten[0].Texte;
    QCOMPARE(Texte(seiten[0], true), stuecke);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QCOMPARE(texte[i].Zeile - texte[0].Zeile, zeilen[i]);
        // The runs of one line follow each other without a gap; a new line starts left.
        if (i > 0 && zeilen[i] == zeilen[i - 1])
            QVERIFY(qAbs(texte[i].Grundlinie.x() - texte[i - 1].Grundlinie.x() -
                         texte[i - 1].Breite) < genau);
        else
            QVERIFY(qAbs(texte[i].Grundlinie.x() - (rand10 + 2)) < genau);
    }
}

void TestBericht::zeilenumbrueche_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QStringList>("zeilen"); // "" for an empty line
    QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("CR") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("Leerzeile") << "a\n\nb" << QStringList{"a", "", "b"};
    QTest::newRow("CR LF, CR") << "a\r\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("LF, CR") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("Anschrift") << "Firma Muster\rHauptstr. 1\r12345 Stadt"
                               << QStringList{"Firma Muster", "Hauptstr. 1", "12345 Stadt"};
    QTest::newRow("am Ende") << "a\r\n" << QStringList{"a"};
}

// Values break at CR LF, a lone CR and a lone LF; each break moves down one line height,
// which the template's own text with "&#13;&#10;" shows.
void TestBericht::zeilenumbrueche() {
    QFETCH(QString, wert);
    QFETCH(QStringList, zeilen);
    const TSeiten seiten = Aufbereiten(
        QStringLiteral(R"(<TfrxReportTitle Name="T" Height="200">%1%2</TfrxReportTitle>)")
            .arg(Memo("Muster", R"(Left="400" Top="0" Width="200" Height="100")", "r1&#13;&#10;r2"),
                 Memo("Wert", R"(Left="0" Top="0" Width="300" Height="200")",
                      "[DokumentfrxDBDataset1.&quot;RgAnschrift&quot;]")),
        {Kopf({{"RgAnschrift", wert}}), Artikel()});
    QCOMPARE(seiten.size(), 1);
    const QList<TTextStueck>& texte = seiten[0].Texte;
    QCOMPARE(texte.size(), 2 + zeilen.size() - zeilen.count(""));
    QCOMPARE(texte[0].Text, QStringLiteral("r1"));
    QCOMPARE(texte[1].Text, QStringLiteral("r2"));
    const double zeilenhoehe = texte[1].Grundlinie.y() - texte[0].Grundlinie.y();
    QVERIFY(zeilenhoehe > 10);
    int stueck = 2;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].isEmpty())
            continue;
        QCOMPARE(texte[stueck].Text, zeilen[i]);
        QVERIFY(qAbs(texte[stueck].Grundlinie.y() - texte[0].Grundlinie.y() - i * zeilenhoehe) <
                genau);
        ++stueck;
    }
}

void TestBericht::umbruch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("breite");
    QTest::addColumn<bool>("umbruch");
    QTest::addColumn<QString>("art"); // how the lines join to the text again
    const QString satz = "Rollladen Aluminium mit Gurtwickler und Endleiste in Farbe nach Wahl";
    QTest::newRow("an Leerzeichen") << satz << 150.0 << true << "Wörter";
    QTest::newRow("mehrere Leerzeichen")
        << "Rollladen   Aluminium   mit   Gurtwickler   und   Endleiste" << 120.0 << true
        << "Wörter";
    QTest::newRow("langes Wort") << "Donaudampfschifffahrtsgesellschaftskapitänsmütze" << 80.0
                                 << true << "Zeichen";
    QTest::newRow("ohne Umbruch") << satz << 150.0 << false << "Anfang";
}

// Lines stay inside the object's width minus the gaps; words break at blanks, a word
// longer than a line between characters; without wrap the line is cut at the right.
void TestBericht::umbruch() {
    QFETCH(QString, text);
    QFETCH(double, breite);
    QFETCH(bool, umbruch);
    QFETCH(QString, art);
    const double links = 50;
    const TSeiten seiten = Aufbereiten(
        QStringLiteral(R"(<TfrxReportTitle Name="T" Height="300">%1</TfrxReportTitle>)")
            .arg(Memo("M",
                      QStringLiteral(
                          R"(Left="%1" Top="0" Width="%2" Height="300" GapX="3" WordWrap="%3")")
                          .arg(links)
                          .arg(breite)
                          .arg(umbruch ? "True" : "False"),
                      text)),
        {Kopf(), Artikel()});
    QCOMPARE(seiten.size(), 1);
    const QStringList zeilen = seiten[0].Text().split('\n');
    for (const TTextStueck& stueck : seiten[0].Texte) {
        QVERIFY(stueck.Grundlinie.x() >= rand10 + links + 3 - genau);
        QVERIFY2(stueck.Grundlinie.x() + stueck.Breite <= rand10 + links + breite - 3 + genau,
                 qPrintable(stueck.Text));
    }
    if (art == "Wörter") {
        QVERIFY(zeilen.size() >= 3);
        QCOMPARE(zeilen.join(' ').simplified(), text.simplified());
        for (const QString& zeile : zeilen)
            QCOMPARE(zeile, zeile.trimmed());
    } else if (art == "Zeichen") {
        QVERIFY(zeilen.size() >= 3);
        QCOMPARE(zeilen.join(QString()), text);
    } else {
        QCOMPARE(zeilen.size(), 1);
        QVERIFY(zeilen[0].size() > 5 && zeilen[0].size() < text.size());
        QVERIFY(text.startsWith(zeilen[0]));
    }
}

void TestBericht::ausrichtung_data() {
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("waagerecht");
    QTest::addColumn<QString>("senkrecht");
    QTest::newRow("Vorgabe") << ""
                             << "links"
                             << "oben";
    QTest::newRow("rechts unten") << R"(HAlign="haRight" VAlign="vaBottom")"
                                  << "rechts"
                                  << "unten";
    QTest::newRow("Mitte") << R"(HAlign="haCenter" VAlign="vaCenter")"
                           << "mitte"
                           << "mitte";
    QTest::newRow("Blocksatz") << R"(HAlign="haBlock")"
                               << "links"
                               << "oben";
}

void TestBericht::ausrichtung() {
    QFETCH(QString, attribute);
    QFETCH(QString, waagerecht);
    QFETCH(QString, senkrecht);
    const QRectF kasten(rand10 + 100, rand10 + 10, 200, 100);
    const TSeiten seiten = Aufbereiten(
        QStringLiteral(R"(<TfrxReportTitle Name="T" Height="200">%1</TfrxReportTitle>)")
            .arg(Memo("M", R"(Left="100" Top="10" Width="200" Height="100" )" + attribute, "Text")),
        {Kopf(), Artikel()});
    QCOMPARE(seiten.size(), 1);
    QCOMPARE(seiten[0].Texte.size(), 1);
    const TTextStueck& stueck = seiten[0].Texte[0];
    const double x = stueck.Grundlinie.x();
    const double erwartetX = waagerecht == "links"    ? kasten.left() + 2
                             : waagerecht == "rechts" ? kasten.right() - 2 - stueck.Breite
                                                      : kasten.center().x() - stueck.Breite / 2;
    QVERIFY2(qAbs(x - erwartetX) < genau, qPrintable(QString::number(x)));
    if (senkrecht == "oben")
        QVERIFY(qAbs(stueck.Oben - (kasten.top() + 1)) < genau);
    else if (senkrecht == "unten")
        QVERIFY(qAbs(stueck.Unten - (kasten.bottom() - 1)) < genau);
    else
        QVERIFY(qAbs((stueck.Oben + stueck.Unten) / 2 - kasten.center().y()) < genau);
}

// Frame, fill, line and shape objects at their places on the page.
void TestBericht::zeichnung() {
    const TSeiten seiten = Aufbereiten(QStringLiteral(
                                           R"(<TfrxReportTitle Name="T" Height="200" Left="5">
  <TfrxMemoView Name="Kasten" Left="10" Top="20" Width="100" Height="30" Color="255" Frame.Typ="15" Frame.Width="2" Frame.Color="16711680" Text="Rot"/>
  <TfrxMemoView Name="Oben" Left="10" Top="60" Width="100" Height="30" Frame.Typ="ftTop, ftBottom" Text=""/>
  <TfrxLineView Name="Linie" Left="0" Top="100" Width="300" Height="0" Frame.Typ="4" Frame.Width="0.5"/>
  <TfrxShapeView Name="Kreis" Left="200" Top="20" Width="50" Height="40" Shape="skEllipse" Color="65280" Frame.Color="0"/>
</TfrxReportTitle>)"),
                                       {Kopf(), Artikel()});
    QCOMPARE(seiten.size(), 1);
    const TSeite& seite = seiten[0];
    const double x0 = rand10 + 5;
    const double y0 = rand10;
    QCOMPARE(seite.Flaechen.size(), 2);
    QCOMPARE(seite.Flaechen[0].Rechteck, QRectF(x0 + 10, y0 + 20, 100, 30));
    QCOMPARE(seite.Flaechen[0].Fuellung, QColor(Qt::red));
    QVERIFY(!seite.Flaechen[0].Rand.isValid());
    QCOMPARE(seite.Flaechen[1].Form, TFigur::Ellipse);
    QCOMPARE(seite.Flaechen[1].Rechteck, QRectF(x0 + 200, y0 + 20, 50, 40));
    QCOMPARE(seite.Flaechen[1].Fuellung, QColor(Qt::green));
    QCOMPARE(seite.Flaechen[1].Rand, QColor(Qt::black));

    QCOMPARE(seite.Linien.size(), 4 + 2 + 1);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(seite.Linien[i].Farbe, QColor(Qt::blue));
        QCOMPARE(seite.Linien[i].Breite, 2.0);
    }
    QCOMPARE(seite.Linien[0].Von, QPointF(x0 + 10, y0 + 20)); // top
    QCOMPARE(seite.Linien[0].Bis, QPointF(x0 + 110, y0 + 20));
    QCOMPARE(seite.Linien[3].Von, QPointF(x0 + 110, y0 + 20)); // right
    QCOMPARE(seite.Linien[3].Bis, QPointF(x0 + 110, y0 + 50));
    QCOMPARE(seite.Linien[4].Von.y(), y0 + 60);
    QCOMPARE(seite.Linien[5].Von.y(), y0 + 90);
    QCOMPARE(seite.Linien[6].Von, QPointF(x0, y0 + 100));
    QCOMPARE(seite.Linien[6].Bis, QPointF(x0 + 300, y0 + 100));
    QCOMPARE(seite.Linien[6].Breite, 0.5);
    QCOMPARE(seite.Text(), QStringLiteral("Rot"));
}

void TestBericht::schriften_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("familie");
    QTest::addColumn<bool>("fett");
    const bool tahoma = QFontDatabase::hasFamily("Tahoma");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans" << false;
    QTest::newRow("Tahoma") << "Tahoma" << (tahoma ? "Tahoma" : "Liberation Sans") << false;
    QTest::newRow("Tahoma fett, klein geschrieben")
        << "tahoma" << (tahoma ? "Tahoma" : "Liberation Sans") << true;
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif" << false;
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono" << false;
    QTest::newRow("unbekannt") << "Wingdings"
                               << "Liberation Sans" << false;
    QTest::newRow("installiert, aber nicht frei") << "Nimbus Sans"
                                                  << "Liberation Sans" << false;
    QTest::newRow("DejaVu") << "DejaVu Serif"
                            << "DejaVu Serif" << true;
}

// Every template font is laid out in a free family that can be embedded, the same on every
// machine, whatever fonts the system would substitute.
void TestBericht::schriften() {
    QFETCH(QString, name);
    QFETCH(QString, familie);
    QFETCH(bool, fett);
    const TSeiten seiten = Aufbereiten(
        QStringLiteral(R"(<TfrxReportTitle Name="T" Height="30">%1</TfrxReportTitle>)")
            .arg(Memo("M",
                      QStringLiteral(R"(Width="300" Height="20" Font.Name="%1" Font.Style="%2")")
                          .arg(name)
                          .arg(fett ? 1 : 0),
                      "Schrift")),
        {Kopf(), Artikel()});
    QCOMPARE(seiten.size(), 1);
    QCOMPARE(seiten[0].Texte.size(), 1);
    QCOMPARE(seiten[0].Texte[0].Schrift.Name, familie);
    QCOMPARE(seiten[0].Texte[0].Schrift.Fett, fett);
    QCOMPARE(QFontInfo(Bericht::QtSchrift(seiten[0].Texte[0].Schrift)).family(), familie);
}

// ---- Layout over pages ----

namespace {

// A list template: title, page header, a header (reprinted or not), a data band with a
// shape the size of the band, a footer, a summary and a page footer with page numbers.
QString Listenbaender(bool neuDruck) {
    return QStringLiteral(R"(
<TfrxPageFooter Name="Fuss" Height="30" Top="900">
  <TfrxMemoView Name="Seite" Left="0" Top="5" Width="600" Height="20" Text="Seite [Page#] von [TotalPages#]"/>
</TfrxPageFooter>
<TfrxReportSummary Name="Summe" Height="40" Top="800">
  <TfrxMemoView Name="SummeText" Left="0" Top="0" Width="600" Height="20" Text="Summe [DokumentfrxDBDataset1.&quot;SummeEUR&quot;]"/>
</TfrxReportSummary>
<TfrxFooter Name="Listenende" Height="20" Top="700">
  <TfrxMemoView Name="EndeText" Left="0" Top="0" Width="600" Height="20" Text="Ende der Liste"/>
</TfrxFooter>
<TfrxMasterData Name="Daten" Height="25" Top="600" %1>
  <TfrxShapeView Name="Zeilenkasten" Left="0" Top="0" Width="600" Height="25"/>
  <TfrxMemoView Name="Pos" Left="0" Top="2" Width="600" Height="20" Text="Position [ArtikelfrxDBDataset1.&quot;Pos&quot;]"/>
</TfrxMasterData>
<TfrxHeader Name="Spalten" Height="20" Top="500" ReprintOnNewPage="%2">
  <TfrxMemoView Name="SpaltenText" Left="0" Top="0" Width="600" Height="20" Text="Pos. Bezeichnung"/>
</TfrxHeader>
<TfrxPageHeader Name="Kopf" Height="30" Top="100">
  <TfrxMemoView Name="KopfText" Left="0" Top="0" Width="600" Height="20" Text="Kopfzeile"/>
</TfrxPageHeader>
<TfrxReportTitle Name="Titel" Height="100" Top="0">
  <TfrxMemoView Name="TitelText" Left="0" Top="0" Width="600" Height="20" Text="Angebot"/>
</TfrxReportTitle>
)")
        .arg(artikelband, neuDruck ? "True" : "False");
}

TDatenmenge Nummern(int anzahl) {
    TDatenmenge positionen = Artikel();
    for (int i = 1; i <= anzahl; ++i)
        positionen.Anhaengen({QString::number(i)});
    return positionen;
}

} // namespace

void TestBericht::seitenumbruch_data() {
    QTest::addColumn<bool>("neuDruck");
    QTest::newRow("Kopf auf jeder Seite") << true;
    QTest::newRow("Kopf einmal") << false;
}

// Bands by kind whatever their order in the file; a record that does not fit goes to the
// next page after the page footer, below the page header and the reprinted header; page
// numbers count all pages; the summary follows the last record on the last page.
void TestBericht::seitenumbruch() {
    QFETCH(bool, neuDruck);
    const int anzahl = 100;
    const TSeiten seiten =
        Aufbereiten(Listenbaender(neuDruck), {Kopf({{"SummeEUR", "1.234,56"}}), Nummern(anzahl)});
    QVERIFY(seiten.size() >= 3);
    const double grenze = a4Hoehe - rand10 - 30;
    int naechste = 1;
    for (qsizetype s = 0; s < seiten.size(); ++s) {
        const TSeite& seite = seiten[s];
        const QStringList zeilen = seite.Text().split('\n');
        QCOMPARE(seite.Groesse, QSizeF(210 * EinheitenJeMm, a4Hoehe));
        // Title above the page header on the first page only, then the column header.
        const QStringList anfang = s == 0 ? QStringList{"Angebot", "Kopfzeile", "Pos. Bezeichnung"}
                                   : neuDruck ? QStringList{"Kopfzeile", "Pos. Bezeichnung"}
                                              : QStringList{"Kopfzeile"};
        QCOMPARE(zeilen.mid(0, anfang.size()), anfang);
        QCOMPARE(zeilen.count("Pos. Bezeichnung"), anfang.contains("Pos. Bezeichnung") ? 1 : 0);
        const double erstesBand = rand10 + 30 + (s == 0 ? 100 + 20 : neuDruck ? 20 : 0);
        // Records in order, each band whole above the page footer, the next one did not fit.
        QVERIFY(!seite.Flaechen.isEmpty());
        QVERIFY(qAbs(seite.Flaechen.first().Rechteck.top() - erstesBand) < genau);
        for (const TFlaeche& flaeche : seite.Flaechen) {
            QVERIFY(flaeche.Rechteck.bottom() <= grenze + genau);
            QVERIFY(zeilen.contains(QStringLiteral("Position %1").arg(naechste++)));
        }
        if (s + 1 < seiten.size())
            QVERIFY(seite.Flaechen.last().Rechteck.bottom() + 25 > grenze);
        // The page footer at the bottom of every page.
        const QList<TTextStueck> fuss = Stuecke(seite, "Seite ");
        QCOMPARE(fuss.size(), 1);
        QCOMPARE(fuss[0].Text, QStringLiteral("Seite %1 von %2").arg(s + 1).arg(seiten.size()));
        QVERIFY(qAbs(fuss[0].Oben - (grenze + 5 + 1)) < genau);
    }
    QCOMPARE(naechste, anzahl + 1);
    const QStringList letzte = seiten.last().Text().split('\n');
    QCOMPARE(letzte.mid(letzte.indexOf("Position 100")),
             QStringList({"Position 100", "Ende der Liste", "Summe 1.234,56",
                          QStringLiteral("Seite %1 von %1").arg(seiten.size())}));
    QCOMPARE(SeiteMit(seiten, "Summe "), int(seiten.size() - 1));
}

// A header goes with its first record: when the record would not fit below it, both start
// on the next page.
void TestBericht::kopfBleibtBeiErsterZeile() {
    // Title so high that 30 units remain above the page footer: room for the header, not
    // for header and record.
    const double titel = a4Hoehe - 2 * rand10 - 30 - 30 - 30;
    QString baender = Listenbaender(true);
    baender.replace(R"(<TfrxReportTitle Name="Titel" Height="100")",
                    QStringLiteral(R"(<TfrxReportTitle Name="Titel" Height="%1")").arg(titel));
    const TSeiten seiten = Aufbereiten(baender, {Kopf(), Nummern(3)});
    QCOMPARE(seiten.size(), 2);
    QCOMPARE(seiten[0].Text(), QStringLiteral("Angebot\nKopfzeile\nSeite 1 von 2"));
    QVERIFY(seiten[1].Text().startsWith("Kopfzeile\nPos. Bezeichnung\nPosition 1\nPosition 2\n"));
}

// A summary that does not fit goes to a page of its own, which has the page header but not
// the column header, as the records have ended.
void TestBericht::zusammenfassungAufNeueSeite() {
    QString baender = Listenbaender(true);
    baender.replace(R"(<TfrxReportSummary Name="Summe" Height="40")",
                    R"(<TfrxReportSummary Name="Summe" Height="400")");
    const TSeiten seiten = Aufbereiten(baender, {Kopf(), Nummern(30)});
    QCOMPARE(seiten.size(), 2);
    QVERIFY(seiten[0].Text().contains("Position 30\nEnde der Liste\nSeite 1 von 2"));
    QCOMPARE(seiten[1].Text(), QStringLiteral("Kopfzeile\nSumme\nSeite 2 von 2"));
}

void TestBericht::zuHoheBaender_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("sichtbar"); // the last line of the tall band that is shown
    QTest::addColumn<QString>("verborgen");
    QTest::newRow("hoch entworfen")
        << QStringLiteral(R"(<TfrxMasterData Name="Hoch" Height="2000" Top="200" RowCount="1">
  <TfrxMemoView Name="Oben" Left="0" Top="0" Width="300" Height="20" Text="oben"/>
  <TfrxMemoView Name="Mitte" Left="0" Top="900" Width="300" Height="20" Text="mitte"/>
  <TfrxMemoView Name="Unten" Left="0" Top="1500" Width="300" Height="20" Text="unten"/>
  <TfrxLineView Name="Strich" Left="0" Top="1900" Width="300" Height="0"/>
</TfrxMasterData>)")
        << "mitte"
        << "unten";
    // A line that no page can hold cannot be split either.
    QTest::newRow("Zeile höher als eine Seite")
        << QStringLiteral(
               R"(<TfrxMasterData Name="Hoch" Height="20" Top="200" RowCount="1" Stretched="True">
  <TfrxMemoView Name="Riesig" Left="0" Top="0" Width="300" Height="20" StretchMode="smActualHeight" Font.Height="-1200" Text="riesig"/>
</TfrxMasterData>)")
        << ""
        << "riesig";
}

// A band designed taller than a page without stretching, and a line taller than a page, are
// placed once at the top of a page and cut off at the page footer; the layout goes on with
// the next band instead of looping.
void TestBericht::zuHoheBaender() {
    QFETCH(QString, band);
    QFETCH(QString, sichtbar);
    QFETCH(QString, verborgen);
    const QString baender = QStringLiteral(R"(
<TfrxPageFooter Name="Fuss" Height="30" Top="900">
  <TfrxMemoView Name="Seite" Left="0" Top="5" Width="600" Height="20" Text="Seite [Page#]"/>
</TfrxPageFooter>
<TfrxMasterData Name="Vorher" Height="20" Top="100" RowCount="1">
  <TfrxMemoView Name="V" Left="0" Top="0" Width="300" Height="20" Text="vorher"/>
</TfrxMasterData>
%1
<TfrxMasterData Name="Nachher" Height="20" Top="300" RowCount="2">
  <TfrxMemoView Name="N" Left="0" Top="0" Width="300" Height="20" Text="nachher"/>
</TfrxMasterData>)")
                                .arg(band);
    const TSeiten seiten = Aufbereiten(baender, {Kopf(), Artikel()});
    QCOMPARE(seiten.size(), 3);
    QCOMPARE(seiten[0].Text(), QStringLiteral("vorher\nSeite 1"));
    QCOMPARE(seiten[2].Text(), QStringLiteral("nachher\nnachher\nSeite 3"));
    const TSeite& hoch = seiten[1];
    QVERIFY(hoch.Text().contains(sichtbar));
    QVERIFY(!hoch.Text().contains(verborgen));
    QVERIFY(hoch.Text().endsWith("Seite 2"));
    QVERIFY(hoch.Linien.isEmpty());
    const double grenze = a4Hoehe - rand10 - 30;
    if (!sichtbar.isEmpty())
        QVERIFY(qAbs(hoch.Texte.first().Oben - (rand10 + 1)) < genau);
    for (const TTextStueck& stueck : hoch.Texte)
        if (!stueck.Text.startsWith("Seite"))
            QVERIFY(stueck.Grundlinie.y() <= grenze);
}

namespace {

// "<praefix> 1" to "<praefix> <anzahl>", one a line.
QStringList Zeilen(const QString& praefix, int anzahl) {
    QStringList zeilen;
    for (int i = 1; i <= anzahl; ++i)
        zeilen << QStringLiteral("%1 %2").arg(praefix).arg(i);
    return zeilen;
}

} // namespace

void TestBericht::geteilteBaender_data() {
    QTest::addColumn<double>("titel");  // height of the report title, 0: none
    QTest::addColumn<double>("vorher"); // height of a band before the list, 0: none
    QTest::addColumn<bool>("kopf");     // the list has a header reprinted on each page
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("rechts"); // texts of a second stretching text beside
    QTest::addColumn<QString>("ersteSeite"); // "": not compared
    const double grenze = a4Hoehe - rand10 - 30;
    QTest::newRow("zwischen kurzen Sätzen")
        << 0.0 << 0.0 << true << QStringList{"kurz 1", Zeilen("A", 200).join('\n'), "kurz 2"}
        << QStringList() << "";
    QTest::newRow("ohne Kopf") << 0.0 << 0.0 << false << QStringList{Zeilen("A", 120).join('\n')}
                               << QStringList() << "";
    QTest::newRow("nebeneinander")
        << 0.0 << 0.0 << true << QStringList{Zeilen("L", 150).join('\n'), "kurz 1"}
        << QStringList{Zeilen("R", 70).join('\n'), Zeilen("S", 3).join('\n')} << "";
    QTest::newRow("nach dem Titel")
        << 300.0 << 0.0 << true << QStringList{Zeilen("A", 90).join('\n')} << QStringList() << "";
    // Room for the header but not for header and first line: both go to the next page.
    QTest::newRow("erste Zeile passt nicht unter den Kopf")
        << 0.0 << grenze - rand10 - 30 << true << QStringList{Zeilen("A", 90).join('\n')}
        << QStringList() << "vorher\nSeite 1";
    QTest::newRow("erste Zeile passt nicht")
        << 0.0 << grenze - rand10 - 12 << false << QStringList{Zeilen("A", 90).join('\n')}
        << QStringList() << "vorher\nSeite 1";
    // Empty lines are lines of their own: a page may hold nothing else, and the line after
    // them is neither lost nor moved off the lines.
    for (int leer : {130, 150, 200})
        QTest::newRow(qPrintable(QStringLiteral("%1 Leerzeilen").arg(leer)))
            << 0.0 << 0.0 << true << QStringList{"A 1" + QString(leer + 1, '\n') + "A 2", "kurz 1"}
            << QStringList() << "";
    QTest::newRow("Leerzeilen nach Zeilen")
        << 0.0 << 0.0 << false
        << QStringList{Zeilen("A", 40).join('\n') + QString(90, '\n') + Zeilen("B", 40).join('\n')}
        << QStringList() << "";
}

// A stretching band taller than the room of an empty page is split between its lines: as
// many as fit stay on the page, the others go on on the next pages below the reprinted
// header; texts side by side are split at the same height and each goes on where it
// stopped. Every line is printed once, in order, whole and above the page footer; no page
// goes without a record (a page of empty lines of one holds nothing to see), and a band
// whose first line does not fit starts on the next page (its header with it) instead of
// leaving a sliver of itself behind. A text alone goes on with its next line, empty or not,
// at the top of the next page, so that its lines keep their distances within each page.
void TestBericht::geteilteBaender() {
    QFETCH(double, titel);
    QFETCH(double, vorher);
    QFETCH(bool, kopf);
    QFETCH(QStringList, links);
    QFETCH(QStringList, rechts);
    QFETCH(QString, ersteSeite);
    QString baender = QStringLiteral(R"(
<TfrxPageFooter Name="Fuss" Height="30" Top="900">
  <TfrxMemoView Name="Seite" Left="0" Top="5" Width="600" Height="20" Text="Seite [Page#]"/>
</TfrxPageFooter>
<TfrxMasterData Name="Daten" Height="20" Top="200" %1 Stretched="True">
  <TfrxMemoView Name="Links" Left="0" Top="2" Width="300" Height="18" StretchMode="smMaxHeight" Color="15790320" Frame.Typ="15" Text="[ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]"/>
  <TfrxMemoView Name="Rechts" Left="350" Top="7" Width="300" Height="18" StretchMode="smActualHeight" LineSpacing="7" Font.Height="-16" Text="[ArtikelfrxDBDataset1.&quot;GP&quot;]"/>
</TfrxMasterData>)")
                          .arg(artikelband);
    if (titel > 0)
        baender += QStringLiteral(R"(<TfrxReportTitle Name="Titel" Height="%1" Top="0">
  <TfrxMemoView Name="TitelText" Left="0" Top="0" Width="300" Height="20" Text="Titel"/>
</TfrxReportTitle>)")
                       .arg(titel);
    if (vorher > 0)
        baender +=
            QStringLiteral(R"(<TfrxMasterData Name="Vorher" Height="%1" Top="100" RowCount="1">
  <TfrxMemoView Name="V" Left="0" Top="0" Width="300" Height="20" Text="vorher"/>
</TfrxMasterData>)")
                .arg(vorher);
    if (kopf)
        baender += R"(<TfrxHeader Name="Spalten" Height="20" Top="150" ReprintOnNewPage="True">
  <TfrxMemoView Name="SpaltenText" Left="0" Top="0" Width="300" Height="20" Text="Spalten"/>
</TfrxHeader>)";
    TDatenmenge positionen = Artikel();
    QStringList erwartet;
    for (qsizetype i = 0; i < links.size(); ++i) {
        const QString daneben = rechts.value(i);
        positionen.Anhaengen({"", "", "", daneben, links[i]});
        erwartet += links[i].split('\n');
        if (!daneben.isEmpty())
            erwartet += daneben.split('\n');
    }
    // Empty lines print nothing; where they are, the lines after them show it.
    const bool leerzeilen = erwartet.removeAll(QString()) > 0;
    const TSeiten seiten = Aufbereiten(baender, {Kopf(), positionen});
    QVERIFY(seiten.size() >= 2);
    if (!ersteSeite.isEmpty()) {
        QCOMPARE(seiten[0].Text(), ersteSeite);
        QVERIFY(seiten[0].Flaechen.isEmpty());
    }

    const double grenze = a4Hoehe - rand10 - 30;
    QStringList gedruckt;
    bool begonnen = false; // the split text has begun on an earlier page
    for (qsizetype s = 0; s < seiten.size(); ++s) {
        const TSeite& seite = seiten[s];
        QStringList zeilen = seite.Text().split('\n');
        QCOMPARE(zeilen.takeLast(), QStringLiteral("Seite %1").arg(s + 1));
        if (s == 0 && titel > 0)
            QCOMPARE(zeilen.takeFirst(), QStringLiteral("Titel"));
        if (s == 0 && vorher > 0)
            QCOMPARE(zeilen.takeFirst(), QStringLiteral("vorher"));
        if (kopf && !zeilen.isEmpty())
            QCOMPARE(zeilen.takeFirst(), QStringLiteral("Spalten"));
        QVERIFY2(!zeilen.isEmpty() || (s == 0 && vorher > 0) || leerzeilen,
                 qPrintable(seite.Text()));
        gedruckt += zeilen;
        // A text alone goes on at the top of the page (below the header), its lines one line
        // height apart from there; on its first page from its first line.
        std::optional<double> anfang;
        if (begonnen)
            anfang = rand10 + (kopf ? 20 : 0);
        for (const TTextStueck& stueck : seite.Texte) {
            if (!rechts.isEmpty() || !QRegularExpression("^[AB] ").match(stueck.Text).hasMatch())
                continue;
            if (!anfang)
                anfang = stueck.Oben;
            const double stelle = (stueck.Oben - *anfang) / (stueck.Unten - stueck.Oben);
            QVERIFY2(std::abs(stelle - std::round(stelle)) < genau,
                     qPrintable(QStringLiteral("%1 auf Seite %2 bei %3")
                                    .arg(stueck.Text)
                                    .arg(s + 1)
                                    .arg(stueck.Oben)));
        }
        begonnen = begonnen || anfang.has_value();
        // Whole lines above the page footer; every fill holds a line of its record.
        for (const TTextStueck& stueck : seite.Texte)
            if (!stueck.Text.startsWith("Seite "))
                QVERIFY2(stueck.Unten <= grenze + genau, qPrintable(stueck.Text));
        for (const TLinie& linie : seite.Linien)
            QVERIFY(std::max(linie.Von.y(), linie.Bis.y()) <= grenze + genau);
        for (const TFlaeche& flaeche : seite.Flaechen) {
            QVERIFY(flaeche.Rechteck.bottom() <= grenze + genau);
            QVERIFY(
                leerzeilen ||
                std::any_of(seite.Texte.begin(), seite.Texte.end(), [&](const TTextStueck& stueck) {
                    return flaeche.Rechteck.contains(stueck.Grundlinie);
                }));
        }
    }
    // Each text in order; side by side the two run on independently.
    for (const char* praefix : {"A ", "B ", "L ", "R ", "S ", "kurz "}) {
        const QRegularExpression text(QStringLiteral("^") + praefix);
        QCOMPARE(gedruckt.filter(text), erwartet.filter(text));
    }
    if (rechts.isEmpty())
        QCOMPARE(gedruckt, erwartet);
    else
        QCOMPARE(gedruckt.size(), erwartet.size());
}

// However the lines of a split band fall on its last page: each page takes every line that
// fits, the next page starts with the first that did not, and the empty room at the band's
// end never takes a line with it to a page of its own.
void TestBericht::geteilterRest() {
    const QString baender = QStringLiteral(R"(
<TfrxPageFooter Name="Fuss" Height="30" Top="900">
  <TfrxMemoView Name="Seite" Left="0" Top="5" Width="600" Height="20" Text="Seite [Page#]"/>
</TfrxPageFooter>
<TfrxMasterData Name="Daten" Height="20" Top="200" %1 Stretched="True">
  <TfrxMemoView Name="Lang" Left="0" Top="0" Width="300" Height="20" StretchMode="smActualHeight" GapY="40" Text="[ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]"/>
</TfrxMasterData>)")
                                .arg(artikelband);
    const double grenze = a4Hoehe - rand10 - 30;
    for (int anzahl = 50; anzahl <= 120; ++anzahl) {
        TDatenmenge positionen = Artikel();
        positionen.Anhaengen({"", "", "", "", Zeilen("A", anzahl).join('\n')});
        const TSeiten seiten = Aufbereiten(baender, {Kopf(), positionen});
        QStringList gedruckt;
        for (qsizetype s = 0; s < seiten.size(); ++s) {
            QList<TTextStueck> zeilen = seiten[s].Texte;
            QCOMPARE(zeilen.takeLast().Text, QStringLiteral("Seite %1").arg(s + 1));
            QVERIFY2(!zeilen.isEmpty(), qPrintable(QString::number(anzahl)));
            for (const TTextStueck& zeile : zeilen) {
                QVERIFY(zeile.Unten <= grenze + genau);
                gedruckt << zeile.Text;
            }
            if (s + 1 < seiten.size()) {
                const TTextStueck& naechste = seiten[s + 1].Texte.first();
                QVERIFY2(zeilen.last().Unten + naechste.Unten - naechste.Oben > grenze,
                         qPrintable(QString::number(anzahl)));
            }
        }
        QCOMPARE(gedruckt, Zeilen("A", anzahl));
    }
}

void TestBericht::dehnung_data() {
    QTest::addColumn<bool>("dehnbar");
    QTest::newRow("dehnbares Band") << true;
    QTest::newRow("festes Band") << false;
}

// In a stretching band a text grows with its lines, what lies below it moves down, what
// lies beside it stays, an object stretched to the band reaches the band's bottom, and the
// next record starts below; in a fixed band everything keeps its design and the lines below
// the object are cut off.
void TestBericht::dehnung() {
    QFETCH(bool, dehnbar);
    const QString baender = QStringLiteral(R"(
<TfrxMasterData Name="Daten" Height="40" Top="0" %1 Stretched="%2">
  <TfrxMemoView Name="Lang" Left="0" Top="2" Width="100" Height="18" StretchMode="smActualHeight" Text="[ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]"/>
  <TfrxMemoView Name="Darunter" Left="20" Top="20" Width="100" Height="18" Text="unter [ArtikelfrxDBDataset1.&quot;Pos&quot;]"/>
  <TfrxMemoView Name="Daneben" Left="200" Top="20" Width="100" Height="18" Text="neben [ArtikelfrxDBDataset1.&quot;Pos&quot;]"/>
  <TfrxMemoView Name="Spalte" Left="400" Top="0" Width="50" Height="10" StretchMode="smMaxHeight" Frame.Typ="8" Text=""/>
</TfrxMasterData>)")
                                .arg(artikelband, dehnbar ? "True" : "False");
    TDatenmenge positionen = Artikel();
    positionen.Anhaengen({"1", "", "", "", "eins zwei drei vier fünf sechs sieben acht"});
    positionen.Anhaengen({"2", "", "", "", "kurz"});
    const TSeiten seiten = Aufbereiten(baender, {Kopf(), positionen});
    QCOMPARE(seiten.size(), 1);
    const TSeite& seite = seiten[0];
    const QList<TTextStueck> unter1 = Stuecke(seite, "unter 1");
    const QList<TTextStueck> neben1 = Stuecke(seite, "neben 1");
    const QList<TTextStueck> kurz = Stuecke(seite, "kurz");
    QCOMPARE(unter1.size(), 1);
    QCOMPARE(kurz.size(), 1);
    const double y0 = rand10;
    QVERIFY(qAbs(neben1[0].Oben - (y0 + 21)) < genau);
    QCOMPARE(seite.Linien.size(), 2); // bottom frame of "Spalte" per record
    if (!dehnbar) {
        // One line of the long text fits its 18 units; the rest is cut off.
        QCOMPARE(Stuecke(seite, "eins").size(), 1);
        QVERIFY(!seite.Text().contains("acht"));
        QVERIFY(qAbs(unter1[0].Oben - (y0 + 21)) < genau);
        QVERIFY(qAbs(seite.Linien[0].Von.y() - (y0 + 10)) < genau);
        QVERIFY(qAbs(kurz[0].Oben - (y0 + 40 + 3)) < genau);
        return;
    }
    const QList<TTextStueck> zeilen = Stuecke(seite, "");
    int langeZeilen = 0;
    double letzteUnten = 0;
    for (const TTextStueck& stueck : zeilen)
        if (stueck.Grundlinie.x() < rand10 + 10 && stueck.Oben < unter1[0].Oben) {
            ++langeZeilen;
            letzteUnten = stueck.Unten;
        }
    QVERIFY(langeZeilen >= 3);
    QVERIFY(seite.Text().contains("acht"));
    // "Lang" ends one gap below its last line; "Darunter" moves down by the growth.
    const double langUnten = letzteUnten + 1;
    QVERIFY(qAbs(unter1[0].Oben - (langUnten + 1)) < genau);
    const double bandHoehe = langUnten + 18 - y0;
    QVERIFY(qAbs(seite.Linien[0].Von.y() - (y0 + bandHoehe)) < genau);
    QVERIFY(qAbs(kurz[0].Oben - (y0 + bandHoehe + 3)) < genau);
    // The short record keeps the design height.
    QVERIFY(qAbs(seite.Linien[1].Von.y() - (y0 + bandHoehe + 40)) < genau);
}

void TestBericht::listen_data() {
    QTest::addColumn<int>("artikel");
    QTest::addColumn<int>("zahlungen");
    QTest::addColumn<QString>("text");
    QTest::newRow("beide") << 2 << 1
                           << "Artikel\nA1\nA2\nArtikelende\nZahlungen\nZ1\nZahlungsende\nSchluss";
    QTest::newRow("keine Artikel") << 0 << 1 << "Zahlungen\nZ1\nZahlungsende\nSchluss";
    QTest::newRow("nichts") << 0 << 0 << "Schluss";
}

// Headers and footers belong to the data band they stand beside in the designer and
// appear only when it has records; the summary comes last in any case.
void TestBericht::listen() {
    QFETCH(int, artikel);
    QFETCH(int, zahlungen);
    QFETCH(QString, text);
    auto band = [](const QString& art, const QString& name, int oben, const QString& attribute,
                   const QString& inhalt) {
        return QStringLiteral(R"(<%1 Name="%2" Height="20" Top="%3" %4>%5</%1>)")
            .arg(art, name)
            .arg(oben)
            .arg(attribute, Memo(name + "Text", R"(Width="300" Height="20")", inhalt));
    };
    const QString baender =
        band("TfrxReportSummary", "S", 900, "", "Schluss") +
        band("TfrxFooter", "F2", 700, "", "Zahlungsende") +
        band("TfrxMasterData", "D2", 600, R"(DataSetName="Zahlungen")",
             "Z[Zahlungen.&quot;Nr&quot;]") +
        band("TfrxHeader", "K2", 500, "", "Zahlungen") +
        band("TfrxFooter", "F1", 300, "", "Artikelende") +
        band("TfrxMasterData", "D1", 200, artikelband, "A[ArtikelfrxDBDataset1.&quot;Pos&quot;]") +
        band("TfrxHeader", "K1", 100, "", "Artikel");
    TDatenmenge zahl("Zahlungen", {"Nr"});
    for (int i = 1; i <= zahlungen; ++i)
        zahl.Anhaengen({QString::number(i)});
    const TSeiten seiten = Aufbereiten(baender, {Kopf(), Nummern(artikel), zahl});
    QCOMPARE(seiten.size(), 1);
    QCOMPARE(seiten[0].Text(), text);
}

// Each report page of a template starts a page of its own size (the orientation, where
// given, decides which side is longer); page numbers run on.
void TestBericht::seitenvorlagen() {
    const QByteArray vorlage = QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Hoch" PaperWidth="210" PaperHeight="297">
    <TfrxReportTitle Name="T1" Height="20"><TfrxMemoView Name="M1" Width="300" Height="20" Text="hoch [Page#]/[TotalPages#]"/></TfrxReportTitle>
  </TfrxReportPage>
  <TfrxReportPage Name="Quer" PaperWidth="210" PaperHeight="297" Orientation="poLandscape" LeftMargin="0" TopMargin="0">
    <TfrxReportTitle Name="T2" Height="20"><TfrxMemoView Name="M2" Width="300" Height="20" Text="quer [Page#]/[TotalPages#]"/></TfrxReportTitle>
  </TfrxReportPage>
  <TfrxReportPage Name="Breit" PaperWidth="297" PaperHeight="210">
    <TfrxReportTitle Name="T3" Height="20"><TfrxMemoView Name="M3" Width="300" Height="20" Text="breit [Page#]/[TotalPages#]"/></TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>)");
    const TSeiten seiten = Aufbereiten(vorlage, {Kopf(), Artikel()});
    QCOMPARE(seiten.size(), 3);
    QCOMPARE(seiten[0].Text(), QStringLiteral("hoch 1/3"));
    QCOMPARE(seiten[1].Text(), QStringLiteral("quer 2/3"));
    QCOMPARE(seiten[2].Text(), QStringLiteral("breit 3/3"));
    QCOMPARE(seiten[0].Groesse, QSizeF(210 * EinheitenJeMm, 297 * EinheitenJeMm));
    QCOMPARE(seiten[1].Groesse, QSizeF(297 * EinheitenJeMm, 210 * EinheitenJeMm));
    QCOMPARE(seiten[2].Groesse, QSizeF(297 * EinheitenJeMm, 210 * EinheitenJeMm));
    QVERIFY(qAbs(seiten[1].Texte[0].Grundlinie.x() - 2) < genau);
}

QTEST_MAIN(TestBericht)
#include "test_bericht.moc"
