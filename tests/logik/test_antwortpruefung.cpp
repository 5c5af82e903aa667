/*
 * Checks how AntwortPruefen classifies a response text and fills a TXMLDocument, using Qt
 * data-driven tests. Each row of pruefen_data gives a response, one of five expected outcomes and,
 * for the message case, the expected text. pruefen turns that outcome into expected values for
 * Unbrauchbar, FensterZeigen and Text, and, except for blank responses, checks that the document
 * holds the response as given. The two other tests call AntwortPruefen several times on one shared
 * document, in order. They show that a later result carries no text from an earlier one, and that
 * a blank response leaves the loaded text in place.
 */
#include "frame/AntwortPruefung.h"

#include <QTest>

class TestAntwortPruefung : public QObject {
    Q_OBJECT

private slots:
    void pruefen_data();
    void pruefen();
    void zweitePruefungZeigtEigenenText();
    void leereAntwortLaesstDokumentUnberuehrt();
};

namespace {

// Expected outcome of one row. In pruefen only Brauchbar expects Unbrauchbar to be false, and only
// Brauchbar and StillUnbrauchbar expect no window and an empty Text.
enum class Erwartet { Brauchbar, StillUnbrauchbar, OhneVorsatz, XmlFehler, Meldung };

// Puts the content inside a root with a single header child, so kopf("<Fehler>0</Fehler>") gives
// <antwort><kopf><Fehler>0</Fehler></kopf></antwort>.
QString kopf(const QString& inhalt) {
    return QStringLiteral("<antwort><kopf>%1</kopf></antwort>").arg(inhalt);
}

// The enum is stored as int because the art column is declared as int. meldung defaults to an
// empty string for rows that do not check a message.
void zeile(const char* name, const QString& antwort, Erwartet art, const QString& meldung = {}) {
    QTest::newRow(name) << antwort << static_cast<int>(art) << meldung;
}

} // namespace

void TestAntwortPruefung::pruefen_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("meldung");
    using E = Erwartet;

    // Empty, blank or control-only input is expected to be rejected silently: no window and an
    // empty Text, and pruefen skips the document check for these rows.
    zeile("leer", "", E::StillUnbrauchbar);
    zeile("drei Blanks und Zeilenumbruch", "   \r\n", E::StillUnbrauchbar);
    zeile("nur Steuerzeichen", "\t\x01\x1f ", E::StillUnbrauchbar);

    // Text that is not a well-formed document with one root whose first child holds the header is
    // expected to be shown raw, without the "XML Fehler : " prefix.
    zeile("kein XML", "OK", E::OhneVorsatz);
    zeile("nicht wohlgeformt", "<antwort><kopf><Fehler>0</Fehler></antwort>", E::OhneVorsatz);
    zeile("Wurzel ohne Kind", "<antwort/>", E::OhneVorsatz);
    zeile("Wurzel nur mit Text", "<antwort>0</antwort>", E::OhneVorsatz);
    zeile("zwei Wurzeln", "<a><k><Fehler>0</Fehler></k></a><b/>", E::OhneVorsatz);
    // A blank before the declaration makes the text unreadable, and the expected Text still starts
    // with that blank.
    zeile("Blank vor der Deklaration (ungekuerzt gezeigt)",
          " <?xml version=\"1.0\"?>" + kopf("<Fehler>0</Fehler>"), E::OhneVorsatz);
    zeile("HTML-Fehlerseite", "<html><body><h1>500</h1><br></body></html>", E::OhneVorsatz);
    // Not well-formed although a lenient parser reads a usable header from it.
    const QString gut = QStringLiteral("<Fehler>0</Fehler>");
    zeile("rohes & im Datensatz",
          "<antwort><kopf>" + gut + "</kopf><d><Name>Müller & Co</Name></d></antwort>",
          E::OhneVorsatz);
    zeile("rohes & in der Meldung",
          kopf("<Fehler>2</Fehler><Fehlermeldung>Müller & Co gesperrt</Fehlermeldung>"),
          E::OhneVorsatz);
    // Each row breaks one XML 1.0 well-formedness rule while the header is fine, so the whole
    // response must still count as unreadable.
    zeile("undefinierte Entitaet", kopf(gut + "<Name>A&nbsp;B</Name>"), E::OhneVorsatz);
    zeile("doppeltes Attribut", "<antwort a=\"1\" a=\"2\"><kopf>" + gut + "</kopf></antwort>",
          E::OhneVorsatz);
    zeile("< im Attributwert", "<antwort a=\"x<y\"><kopf>" + gut + "</kopf></antwort>",
          E::OhneVorsatz);
    zeile("]]> im Text", kopf(gut + "<Name>a]]>b</Name>"), E::OhneVorsatz);
    zeile("Zeichenreferenz 0", kopf(gut + "<Name>&#0;</Name>"), E::OhneVorsatz);
    zeile("Zeichenreferenz Steuerzeichen", kopf(gut + "<Name>&#x1;</Name>"), E::OhneVorsatz);
    zeile("Version 2.0", "<?xml version=\"2.0\"?>" + kopf(gut), E::OhneVorsatz);

    // Well-formed responses whose header has no direct child named exactly Fehler expect the
    // prefixed text. The match is case-sensitive, and attributes, deeper elements and records do
    // not count.
    zeile("Kopf ohne Fehler", kopf("<Datensaetze>1</Datensaetze>"), E::XmlFehler);
    zeile("Fehler nur im Datensatz",
          "<antwort><kopf><Datensaetze>1</Datensaetze></kopf>"
          "<datensatz><Fehler>0</Fehler></datensatz></antwort>",
          E::XmlFehler);
    zeile("Fehler eine Ebene zu tief", kopf("<x><Fehler>0</Fehler></x>"), E::XmlFehler);
    zeile("Fehler in anderer Schreibung", kopf("<fehler>0</fehler>"), E::XmlFehler);
    zeile("Fehler als Attribut", "<antwort><kopf Fehler=\"0\"/></antwort>", E::XmlFehler);

    // A Fehler value that is not a plain integer is treated like unreadable XML: empty, letters, a
    // leading blank, a $ prefix, a decimal comma, or a value too large to convert.
    zeile("Fehler leer", kopf("<Fehler/>"), E::OhneVorsatz);
    zeile("Fehler leer mit Endtag", kopf("<Fehler></Fehler>"), E::OhneVorsatz);
    zeile("Fehler Buchstabe", kopf("<Fehler>A</Fehler><Fehlermeldung>x</Fehlermeldung>"),
          E::OhneVorsatz);
    zeile("Fehler Ziffer und Buchstabe", kopf("<Fehler>1A</Fehler>"), E::OhneVorsatz);
    zeile("Fehler mit Blank", kopf("<Fehler> 0</Fehler>"), E::OhneVorsatz);
    zeile("Fehler hexadezimal", kopf("<Fehler>$0</Fehler>"), E::OhneVorsatz);
    zeile("Fehler Dezimalzahl", kopf("<Fehler>0,0</Fehler>"), E::OhneVorsatz);
    zeile("Fehler Ueberlauf", kopf("<Fehler>99999999999</Fehler>"), E::OhneVorsatz);

    // Any value that reads as integer zero counts as success, including 00, -0 and a CDATA
    // section. Whitespace, comments and a declaration around the elements do not matter.
    zeile("Fehler 0", kopf("<Fehler>0</Fehler>"), E::Brauchbar);
    zeile("Fehler 00", kopf("<Fehler>00</Fehler>"), E::Brauchbar);
    zeile("Fehler -0", kopf("<Fehler>-0</Fehler>"), E::Brauchbar);
    zeile("Fehler 0 als CDATA", kopf("<Fehler><![CDATA[0]]></Fehler>"), E::Brauchbar);
    // Only the root's first child element is read, so Fehler 1 in the following record does not
    // change the result.
    zeile("Datensaetze werden nicht angesehen",
          "<antwort><kopf><Fehler>0</Fehler></kopf>"
          "<datensatz><Fehler>1</Fehler><Fehlermeldung>nein</Fehlermeldung></datensatz>"
          "</antwort>",
          E::Brauchbar);
    zeile("Kommentar vor dem Kopf", "<a><!-- x --><k><Fehler>0</Fehler></k></a>", E::Brauchbar);
    zeile("eingerueckt mit Deklaration",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n  <k>\r\n    <Fehler>0</Fehler>"
          "\r\n  </k>\r\n</a>\r\n",
          E::Brauchbar);
    zeile("Umbruch vor der Wurzel ohne Deklaration", "\r\n" + kopf("<Fehler>0</Fehler>"),
          E::Brauchbar);

    // A non-zero Fehler with a Fehlermeldung in the same header expects exactly the message's
    // character data, with no prefix, and either element may come first.
    zeile("Fehler 2 mit Meldung",
          kopf("<Fehler>2</Fehler><Fehlermeldung>Projekt ist gesperrt</Fehlermeldung>"), E::Meldung,
          "Projekt ist gesperrt");
    zeile("Fehler -1 mit Meldung", kopf("<Fehler>-1</Fehler><Fehlermeldung>x</Fehlermeldung>"),
          E::Meldung, "x");
    zeile("Meldung vor Fehler", kopf("<Fehlermeldung>zuerst</Fehlermeldung><Fehler>1</Fehler>"),
          E::Meldung, "zuerst");
    zeile("leere Meldung", kopf("<Fehler>1</Fehler><Fehlermeldung/>"), E::Meldung, "");
    // The &#13; reference yields a CR that survives, while the literal CR LF after it is
    // normalized to a single LF, so the result is "A & B", CR, LF, euro sign.
    zeile("Meldung mit Entitaeten und CR",
          kopf("<Fehler>1</Fehler><Fehlermeldung>A &amp; B&#13;\r\n\u20AC</Fehlermeldung>"),
          E::Meldung, "A & B\r\n\u20AC");
    // Markup inside the message is dropped but its text is kept, and leading and trailing blanks
    // are not trimmed.
    zeile("Meldung mit Auszeichnung",
          kopf("<Fehler>2</Fehler><Fehlermeldung>Artikel <b>X</b> gesperrt</Fehlermeldung>"),
          E::Meldung, "Artikel X gesperrt");
    zeile("Meldung ungekuerzt", kopf("<Fehler>1</Fehler><Fehlermeldung> x </Fehlermeldung>"),
          E::Meldung, " x ");
    // Without a Fehlermeldung in the header, a non-zero Fehler falls back to the prefixed raw
    // response, and a message inside a record is ignored.
    zeile("Fehler 1 ohne Meldung", kopf("<Fehler>1</Fehler>"), E::XmlFehler);
    zeile("Meldung nur im Datensatz",
          "<antwort><kopf><Fehler>1</Fehler></kopf>"
          "<datensatz><Fehlermeldung>x</Fehlermeldung></datensatz></antwort>",
          E::XmlFehler);
}

// Uses a fresh document for each row, so the final comparison shows that the response text itself
// was stored, even when it could not be read.
void TestAntwortPruefung::pruefen() {
    QFETCH(QString, antwort);
    QFETCH(int, art);
    QFETCH(QString, meldung);
    TXMLDocument dokument;
    const TPruefErgebnis ergebnis = AntwortPruefen(antwort, dokument);

    const auto erwartet = static_cast<Erwartet>(art);
    QCOMPARE(ergebnis.Unbrauchbar, erwartet != Erwartet::Brauchbar);
    const bool fenster = erwartet != Erwartet::Brauchbar && erwartet != Erwartet::StillUnbrauchbar;
    QCOMPARE(ergebnis.FensterZeigen, fenster);
    switch (erwartet) {
    case Erwartet::Brauchbar:
    case Erwartet::StillUnbrauchbar:
        QCOMPARE(ergebnis.Text, QString());
        break;
    case Erwartet::OhneVorsatz:
        QCOMPARE(ergebnis.Text, antwort);
        break;
    case Erwartet::XmlFehler:
        QCOMPARE(ergebnis.Text, "XML Fehler : " + antwort);
        break;
    case Erwartet::Meldung:
        QCOMPARE(ergebnis.Text, meldung);
        break;
    }
    // Blank responses are exempt because they must leave the document's earlier content in place.
    if (erwartet != Erwartet::StillUnbrauchbar)
        QCOMPARE(dokument.XML(), antwort);
}

// First a message result, then unreadable text that must report only itself and leave the document
// inactive, then a non-zero Fehler without a message whose prefixed text must quote the third
// response.
void TestAntwortPruefung::zweitePruefungZeigtEigenenText() {
    TXMLDocument dokument;
    const QString erste = kopf("<Fehler>1</Fehler><Fehlermeldung>erste</Fehlermeldung>");
    QCOMPARE(AntwortPruefen(erste, dokument).Text, QStringLiteral("erste"));
    QCOMPARE(AntwortPruefen(QStringLiteral("zweite"), dokument).Text, QStringLiteral("zweite"));
    QVERIFY(!dokument.Active());
    const QString dritte = kopf("<Fehler>3</Fehler>");
    QCOMPARE(AntwortPruefen(dritte, dokument).Text, "XML Fehler : " + dritte);
    QCOMPARE(dokument.XML(), dritte);
}

// After a usable response has been loaded, a blank one is rejected and the document still returns
// the earlier text.
void TestAntwortPruefung::leereAntwortLaesstDokumentUnberuehrt() {
    TXMLDocument dokument;
    const QString vorher = kopf("<Fehler>0</Fehler>");
    QVERIFY(!AntwortPruefen(vorher, dokument).Unbrauchbar);
    QVERIFY(AntwortPruefen(QStringLiteral(" \r\n"), dokument).Unbrauchbar);
    QCOMPARE(dokument.XML(), vorher);
}

QTEST_GUILESS_MAIN(TestAntwortPruefung)
#include "test_antwortpruefung.moc"
