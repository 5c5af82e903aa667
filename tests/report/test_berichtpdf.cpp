// The PDF export, checked with the poppler tools as a reader sees the file: page count,
// document information and XMP, every font embedded, every page rendered, the text of each
// page where the page model has it.

#include "Berichtshilfe.h"

#include "report/Aufbereitung.h"
#include "report/BerichtFehler.h"
#include "report/PdfExport.h"
#include "report/Vorlage.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Berichtshilfe;

namespace {

// Looks the tool up on the PATH and gives an empty string when it is not found; initTestCase
// checks this for each tool before any test uses one.
QString Werkzeug(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Returns the tool's standard output as UTF-8, or an empty string when the exit code is not zero,
// so a failing tool makes the later comparisons fail rather than parse partial output.
QString Aufruf(const char* werkzeug, const QStringList& argumente) {
    const TLauf lauf = Ausfuehren(Werkzeug(werkzeug), argumente);
    return lauf.Code == 0 ? QString::fromUtf8(lauf.Ausgabe) : QString();
}

// "Name: Wert" of pdfinfo.
QString Angabe(const QString& info, const QString& name) {
    // MultilineOption anchors the pattern at each line start and the name is escaped, so "PDF
    // version" matches only the line that begins with it; with no match captured(1) is empty, and
    // "Pages" then reads as 0.
    const QRegularExpression muster("^" + QRegularExpression::escape(name) + ":\\s*(.*)$",
                                    QRegularExpression::MultilineOption);
    return muster.match(info).captured(1).trimmed();
}

// One row of the font list: the font's name and whether its emb column says "yes".
struct TSchriftzeile {
    QString Name;
    bool Eingebettet = false;
};

// The rows of pdffonts; the last five columns are emb, sub, uni, object and generation.
QList<TSchriftzeile> Schriften(const QString& ausgabe) {
    QList<TSchriftzeile> schriften;
    const QStringList zeilen = ausgabe.split('\n', Qt::SkipEmptyParts);
    // Starts at the third line, skipping the column header and the dashed rule below it.
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QStringList spalten = zeilen[i].split(' ', Qt::SkipEmptyParts);
        // Rows with fewer than seven columns are dropped; counting from the end finds the emb
        // column even when the type column holds more than one word, e.g. in a row of eight
        // columns emb is at index 3.
        if (spalten.size() >= 7)
            schriften.append({spalten.first(), spalten[spalten.size() - 5] == "yes"});
    }
    return schriften;
}

// Whether anything darker than light grey is on the picture.
bool Bedruckt(const QImage& bild) {
    // Grey values run from 0 to 255; the scan stops at the first pixel below 160, so one dark
    // pixel is enough, and a blank or only light grey picture gives false.
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grau.height(); ++y)
        for (int x = 0; x < grau.width(); ++x)
            if (grau.pixelColor(x, y).value() < 160)
                return true;
    return false;
}

// A quote over several pages in the fonts a template may name.
const QString schriftbaender = QStringLiteral(R"(
<TfrxPageHeader Name="Kopf" Height="60" Top="0">
  <TfrxMemoView Name="Sans" Left="0" Top="0" Width="300" Height="20" Font.Name="Arial" Font.Height="-13" Text="Arial Kopf"/>
  <TfrxMemoView Name="Tahoma" Left="300" Top="0" Width="300" Height="20" Font.Name="Tahoma" Font.Style="1" Text="Tahoma fett"/>
  <TfrxMemoView Name="Serif" Left="0" Top="20" Width="300" Height="20" Font.Name="Times New Roman" Text="Times Kopf"/>
  <TfrxMemoView Name="Fest" Left="300" Top="20" Width="300" Height="20" Font.Name="Courier New" Text="Courier Kopf"/>
  <TfrxMemoView Name="Fremd" Left="0" Top="40" Width="300" Height="20" Font.Name="Wingdings" Text="Unbekannte Schrift äöü €"/>
</TfrxPageHeader>
<TfrxMasterData Name="Daten" Height="20" Top="100" DataSetName="ArtikelfrxDBDataset1" Stretched="True">
  <TfrxMemoView Name="Pos" Left="0" Top="1" Width="40" Height="18" Text="[ArtikelfrxDBDataset1.&quot;Pos&quot;]"/>
  <TfrxMemoView Name="Bez" Left="50" Top="1" Width="400" Height="18" AllowHTMLTags="True" StretchMode="smMaxHeight" Text="[ArtikelfrxDBDataset1.&quot;Artikelnummer&quot;][ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]"/>
  <TfrxMemoView Name="GP" Left="500" Top="1" Width="100" Height="18" HAlign="haRight" AllowHTMLTags="True" Text="[ArtikelfrxDBDataset1.&quot;GP&quot;]"/>
</TfrxMasterData>
<TfrxPageFooter Name="Fuss" Height="24" Top="300">
  <TfrxLineView Name="Linie" Left="0" Top="0" Width="600" Height="0"/>
  <TfrxMemoView Name="Seite" Left="0" Top="4" Width="600" Height="18" Text="Seite [Page#] von [TotalPages#]"/>
</TfrxPageFooter>)");

} // namespace

class TestBerichtPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfA();
    void seitengroessen();
    void ersetzen();
    void scheitert_data();
    void scheitert();

private:
    // Prepares the quote from the template above with the head data and `positionen` generated
    // positions; the page count follows from the number of positions.
    TSeiten Angebot(int positionen) const {
        return Bericht::Aufbereiten(Bericht::VorlageLesen(Vorlage(schriftbaender)),
                                    {Kopf(), Positionen(positionen)});
    }

    // One temporary folder shared by all test functions; each writes under its own file names.
    QTemporaryDir ordner;
};

void TestBerichtPdf::initTestCase() {
    // Failing here ends the whole run, since the tests below call these tools.
    QVERIFY(ordner.isValid());
    for (const char* werkzeug : {"pdfinfo", "pdffonts", "pdftoppm", "pdftotext"})
        QVERIFY2(!Werkzeug(werkzeug).isEmpty(),
                 qPrintable(QStringLiteral("%1 fehlt: poppler-utils installieren "
                                           "(scripts/install-deps.sh)")
                                .arg(werkzeug)));
}

void TestBerichtPdf::pdfA() {
    // 120 positions run over at least three pages, so the numbering and the per-page checks cover
    // more than one page.
    const TSeiten seiten = Angebot(120);
    QVERIFY(seiten.size() >= 3);
    const QString datei = ordner.filePath("angebot.pdf");
    Bericht::PdfSchreiben(seiten, datei);

    // -isodates makes the creation date comparable with the date from the XMP below.
    const QString info = Aufruf("pdfinfo", {"-isodates", datei});
    QCOMPARE(Angabe(info, "Pages").toInt(), int(seiten.size()));
    QCOMPARE(Angabe(info, "Title"), QStringLiteral("Kavrion Tablino"));
    QCOMPARE(Angabe(info, "Creator"), QStringLiteral("FastReport"));
    QCOMPARE(Angabe(info, "PDF version"), QStringLiteral("1.4"));

    // PDF/A-1b: identified in the XMP, which agrees with the information dictionary and
    // carries author and subject.
    const QString xmp = Aufruf("pdfinfo", {"-meta", datei});
    QVERIFY(xmp.contains(R"(pdfaid:part="1")"));
    QVERIFY(xmp.contains(R"(pdfaid:conformance="B")"));
    QVERIFY(xmp.contains(R"(xmp:CreatorTool="FastReport")"));
    QVERIFY(QRegularExpression("<dc:creator>\\s*<rdf:Seq>\\s*<rdf:li>FastReport</rdf:li>")
                .match(xmp)
                .hasMatch());
    QVERIFY(QRegularExpression(
                "<dc:description>\\s*<rdf:Alt>\\s*<rdf:li xml:lang=\"x-default\">FastReport "
                "PDF export</rdf:li>")
                .match(xmp)
                .hasMatch());
    QVERIFY(QRegularExpression("<dc:title>\\s*<rdf:Alt>\\s*<rdf:li xml:lang=\"x-default\">Kavrion "
                               "Tablino</rdf:li>")
                .match(xmp)
                .hasMatch());
    const QString erstellt =
        QRegularExpression(R"x(xmp:CreateDate="([^"]+)")x").match(xmp).captured(1);
    QVERIFY(!erstellt.isEmpty());
    // Compared as date-times, not as strings, so the same instant written in different notations
    // still agrees.
    QCOMPARE(QDateTime::fromString(erstellt, Qt::ISODate),
             QDateTime::fromString(Angabe(info, "CreationDate"), Qt::ISODate));

    // Every font embedded: the free families the layout measured with.
    const QList<TSchriftzeile> schriften = Schriften(Aufruf("pdffonts", {datei}));
    // An empty list would let the loop below pass without checking anything.
    QVERIFY(!schriften.isEmpty());
    QStringList namen;
    for (const TSchriftzeile& schrift : schriften) {
        QVERIFY2(schrift.Eingebettet, qPrintable(schrift.Name));
        namen << schrift.Name;
    }
    // Both lists are sorted before the comparison, so the order of the fonts in the file does not
    // matter; the names must match exactly.
    namen.sort();
    QStringList erwartet = {"LiberationMono", "LiberationSans", "LiberationSans-Bold",
                            "LiberationSerif"};
    // Tahoma can only appear where it is installed; then its entries are accepted as listed,
    // otherwise no Tahoma entry may appear.
    if (QFontDatabase::hasFamily("Tahoma"))
        erwartet << namen.filter("Tahoma");
    else
        QVERIFY(namen.filter("Tahoma").isEmpty());
    erwartet.sort();
    QCOMPARE(namen, erwartet);

    // Every page renders, and shows the texts the model has on that page.
    QVERIFY(Ausfuehren(Werkzeug("pdftoppm"), {"-r", "20", "-png", datei, ordner.filePath("bild")})
                .Code == 0);
    const QStringList bilder =
        QDir(ordner.path()).entryList({"bild-*.png"}, QDir::Files, QDir::Name);
    // One picture per prepared page; sorted by name, the pictures are matched to the pages by
    // index.
    QCOMPARE(bilder.size(), seiten.size());
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        const QImage bild(ordner.filePath(bilder[i]));
        QVERIFY(!bild.isNull());
        QVERIFY(Bedruckt(bild));
        const QString seitennummer = QString::number(i + 1);
        const QString text =
            Aufruf("pdftotext", {"-f", seitennummer, "-l", seitennummer, datei, "-"}).simplified();
        // Both sides are simplified, so line breaks and runs of spaces from the text extraction do
        // not fail the match; blank pieces are skipped.
        for (const TTextStueck& stueck : seiten[i].Texte)
            if (!stueck.Text.trimmed().isEmpty())
                QVERIFY2(text.contains(stueck.Text.simplified()), qPrintable(stueck.Text));
        // The footer fields must be filled in, e.g. "Seite 2 von 3" on the second of three pages.
        QVERIFY(text.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size())));
    }
}

// Each page keeps its own size and orientation.
void TestBerichtPdf::seitengroessen() {
    TSeite hoch;
    // 210 by 297 mm in page units; the expected 595 by 842 points below show that one unit is one
    // point (210 mm is about 595.3 pt).
    hoch.Groesse = QSizeF(210, 297) * EinheitenJeMm;
    TTextStueck stueck;
    stueck.Grundlinie = QPointF(50, 50);
    stueck.Text = "Hochformat";
    stueck.Schrift.Name = "Liberation Sans";
    hoch.Texte.append(stueck);
    // A copy of the portrait page, so the landscape page differs only in its swapped size and its
    // text.
    TSeite quer = hoch;
    quer.Groesse.transpose();
    quer.Texte[0].Text = "Querformat";
    const QString datei = ordner.filePath("formate.pdf");
    Bericht::PdfSchreiben({hoch, quer, hoch}, datei);
    const QString info = Aufruf("pdfinfo", {"-f", "1", "-l", "3", datei});
    // One digit for the page number is enough for the three pages here.
    const QRegularExpression muster("Page +(\\d) size: +([\\d.]+) x ([\\d.]+) pts");
    QStringList groessen;
    for (auto treffer = muster.globalMatch(info); treffer.hasNext();) {
        const auto zeile = treffer.next();
        // Sizes are rounded to whole points, so fractional output still compares.
        groessen << QStringLiteral("%1: %2 x %3")
                        .arg(zeile.captured(1))
                        .arg(qRound(zeile.captured(2).toDouble()))
                        .arg(qRound(zeile.captured(3).toDouble()));
    }
    QCOMPARE(groessen, QStringList({"1: 595 x 842", "2: 842 x 595", "3: 595 x 842"}));
    // The second page must carry its own text, not the first page's.
    QVERIFY(Aufruf("pdftotext", {"-f", "2", "-l", "2", datei, "-"}).contains("Querformat"));
}

// An existing file is replaced by the new document.
void TestBerichtPdf::ersetzen() {
    const QString datei = ordner.filePath("vorhanden.pdf");
    // A file that is not a PDF; after the export pdfinfo must read a one-page document from the
    // same path.
    QVERIFY(Schreiben(datei, "alter Inhalt"));
    Bericht::PdfSchreiben(Angebot(3), datei);
    // Three positions fit on one page.
    QCOMPARE(Angabe(Aufruf("pdfinfo", {datei}), "Pages"), QStringLiteral("1"));
    // Only the file itself may match, so no second file named after it remains beside it.
    QVERIFY(QDir(ordner.path()).entryList({"vorhanden.pdf*"}, QDir::Files | QDir::Hidden).size() ==
            1);
}

void TestBerichtPdf::scheitert_data() {
    // "seiten" says whether pages are prepared, "name" is the target in the temporary folder, and
    // "meldung" is a part the error message must contain.
    QTest::addColumn<bool>("seiten");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("keine Seiten") << false << "leer.pdf"
                                  << "keine Seiten vorbereitet";
    QTest::newRow("keine Seiten, Datei vorhanden") << false << "alt.pdf"
                                                   << "keine Seiten vorbereitet";
    // The parent folder "fehlt" does not exist and is not made.
    QTest::newRow("fehlender Ordner") << true << "fehlt/neu.pdf"
                                      << "kann nicht geschrieben werden";
    // scheitert() makes a folder with the target's name, so the path cannot be opened as a file.
    QTest::newRow("Ordner im Weg") << true << "ordner.pdf"
                                   << "kann nicht geschrieben werden";
}

// Nothing prepared or nowhere to write: an error that says so, and no file is written or
// changed.
void TestBerichtPdf::scheitert() {
    QFETCH(bool, seiten);
    QFETCH(QString, name);
    QFETCH(QString, meldung);
    const QString datei = ordner.filePath(name);
    // The setup each row needs is made before the listing is taken.
    if (name == "alt.pdf")
        QVERIFY(Schreiben(datei, "voriges Dokument"));
    if (name == "ordner.pdf")
        QVERIFY(QDir().mkpath(datei));
    // Taken after the setup, so the comparison below shows that the failed export leaves no entry
    // behind, hidden ones included.
    const QStringList vorher = QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden);
    try {
        Bericht::PdfSchreiben(seiten ? Angebot(1) : TSeiten(), datei);
        // Reached only when PdfSchreiben returns without throwing.
        QFAIL("geschrieben");
    } catch (const EBerichtFehler& fehler) {
        QVERIFY2(fehler.Message.contains(meldung), qPrintable(fehler.Message));
    }
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden), vorher);
    // The old content must be unchanged, byte for byte.
    if (name == "alt.pdf") {
        QFile alt(datei);
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), QByteArray("voriges Dokument"));
    }
    // With no pages, no file may appear.
    if (name == "leer.pdf")
        QVERIFY(!QFile::exists(datei));
}

QTEST_MAIN(TestBerichtPdf)
#include "test_berichtpdf.moc"
