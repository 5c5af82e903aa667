/*
 * Tests TXMLDocument and TXmlKnoten: which texts parse, what a failed parse leaves behind, and
 * what element nodes report. SetXML stores text and deactivates the document. SetActive(true)
 * parses the stored text, and LoadFromText stores and parses in one step; both throw EXmlFehler on
 * unreadable text, leaving the document inactive with a null root and the new text kept. A node
 * taken from a tree keeps its old content after the document loads other text. The node accessors
 * count only element children, gather text from all descendants, and give empty or null results
 * for missing names, bad indexes and null nodes.
 */
#include "platform/XmlDokument.h"

#include <QTest>

class TestXml : public QObject {
    Q_OBJECT

private slots:
    void lesbarkeit_data();
    void lesbarkeit();
    void fehlerMeldungUndZustand();
    void setXmlDeaktiviert();
    void knotenUeberlebtNeuenText();
    void zeichendaten_data();
    void zeichendaten();
    void nurElementeSindKinder();
    void fehlendUndLeer();
    void entitaetenWerdenNieErweitert_data();
    void entitaetenWerdenNieErweitert();
    void nullKnoten();
    void textTiefVerschachtelt();
};

namespace {

// Reused by the readability rows to test placement: the declaration must come first, with nothing
// before it, and only once.
const QString deklaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Loads the text and returns the root. On unreadable text the EXmlFehler from LoadFromText is not
// caught here, so it propagates to the calling test.
TXmlKnoten wurzel(TXMLDocument& dokument, const QString& text) {
    dokument.LoadFromText(text);
    return dokument.DocumentElement();
}

} // namespace

void TestXml::lesbarkeit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lesbar");
    // Accepted: whitespace or a BOM before the root only when there is no declaration, and a
    // DOCTYPE, comments and processing instructions around the root.
    QTest::newRow("Element") << "<a/>" << true;
    QTest::newRow("Deklaration") << deklaration + "<a/>" << true;
    QTest::newRow("Umbrueche nach Deklaration") << deklaration + "\r\n<a/>\r\n" << true;
    QTest::newRow("Blank vor Wurzel ohne Deklaration") << " \r\n<a/>" << true;
    QTest::newRow("BOM vor Wurzel ohne Deklaration") << QString(QChar(0xFEFF)) + "<a/>" << true;
    QTest::newRow("DOCTYPE") << "<!DOCTYPE a><a/>" << true;
    QTest::newRow("Kommentar und PI aussen") << "<!-- c --><?pi x?><a/><!-- d -->" << true;
    QTest::newRow("Stylesheet-PI vor Wurzel") << "<?xml-stylesheet href=\"x\"?><a/>" << true;

    // Rejected: anything before the declaration, a misplaced, repeated, uppercase or versionless
    // declaration, versions other than 1.0, zero or two roots, stray text outside the root, and
    // every XML 1.0 well-formedness breach listed.
    QTest::newRow("Blank vor Deklaration") << " " + deklaration + "<a/>" << false;
    QTest::newRow("Umbruch vor Deklaration") << "\r\n" + deklaration + "<a/>" << false;
    QTest::newRow("BOM vor Deklaration") << QChar(0xFEFF) + deklaration + "<a/>" << false;
    QTest::newRow("Kommentar vor Deklaration") << "<!-- c -->" + deklaration + "<a/>" << false;
    QTest::newRow("Deklaration nach Wurzel") << "<a/>" + deklaration << false;
    QTest::newRow("zwei Deklarationen") << deklaration + deklaration + "<a/>" << false;
    QTest::newRow("Deklaration gross") << "<?XML version=\"1.0\"?><a/>" << false;
    QTest::newRow("zwei Wurzeln") << "<a/><b/>" << false;
    QTest::newRow("Text vor Wurzel") << "text<a/>" << false;
    QTest::newRow("Text nach Wurzel") << "<a/>text" << false;
    QTest::newRow("OK") << "OK" << false;
    QTest::newRow("leer") << "" << false;
    QTest::newRow("nur Blanks") << "  \r\n" << false;
    QTest::newRow("nur Kommentar") << "<!-- c -->" << false;
    QTest::newRow("DOCTYPE nach Wurzel") << "<a/><!DOCTYPE a>" << false;
    QTest::newRow("nicht geschlossen") << "<a>" << false;
    QTest::newRow("falsches Endtag") << "<a></b>" << false;
    QTest::newRow("offene Klammer im Text") << "<a>x < y</a>" << false;
    QTest::newRow("Steuerzeichen") << "<a>\x01</a>" << false;
    QTest::newRow("NUL") << QStringLiteral("<a/>") + QChar(0) + QStringLiteral("<b/>") << false;
    QTest::newRow("rohes &") << "<a>Müller & Co</a>" << false;
    QTest::newRow("& ohne Semikolon") << "<a>&amp</a>" << false;
    QTest::newRow("undefinierte Entitaet") << "<a>&nbsp;</a>" << false;
    QTest::newRow("undefinierte Entitaet ohne DOCTYPE") << "<a>&e;</a>" << false;
    QTest::newRow("undefinierte Entitaet im Attribut") << "<a b=\"&nbsp;\"/>" << false;
    QTest::newRow("doppeltes Attribut") << "<a b=\"1\" b=\"2\"/>" << false;
    QTest::newRow("< im Attributwert") << "<a b=\"<\"/>" << false;
    QTest::newRow("]]> im Text") << "<a>x]]>y</a>" << false;
    QTest::newRow("Zeichenreferenz 0") << "<a>&#0;</a>" << false;
    QTest::newRow("Zeichenreferenz 0 hexadezimal") << "<a>&#x0;</a>" << false;
    QTest::newRow("Zeichenreferenz Ersatzzeichen") << "<a>&#xD800;</a>" << false;
    QTest::newRow("Zeichenreferenz zu gross") << "<a>&#x110000;</a>" << false;
    QTest::newRow("Version 2.0") << "<?xml version=\"2.0\"?><a/>" << false;
    QTest::newRow("Version 1.1") << "<?xml version=\"1.1\"?><a/>" << false;
    QTest::newRow("Deklaration ohne Version") << "<?xml encoding=\"UTF-8\"?><a/>" << false;
    // ]] without > is allowed in text. References to tab, LF, CR and the highest code point
    // U+10FFFF are allowed, unlike &#0;, a surrogate or a value above U+10FFFF.
    QTest::newRow("]] ohne > im Text") << "<a>x]]y</a>" << true;
    QTest::newRow("Zeichenreferenzen erlaubter Zeichen")
        << "<a>&#9;&#xA;&#xD;&#x10FFFF;</a>" << true;
}

// Stores the text with SetXML and parses it with SetActive, so any parse error surfaces from
// SetActive. On failure the document must be inactive with a null root; on success its root must
// be named a.
void TestXml::lesbarkeit() {
    QFETCH(QString, text);
    QFETCH(bool, lesbar);
    TXMLDocument dokument;
    dokument.SetXML(text);
    try {
        dokument.SetActive(true);
    } catch (const EXmlFehler& e) {
        // The parser's message is used as the failure text, so an unexpected rejection shows its
        // reason.
        QVERIFY2(!lesbar, qPrintable(e.Message));
        QVERIFY(!dokument.Active());
        QVERIFY(dokument.DocumentElement().IsNull());
        return;
    }
    QVERIFY2(lesbar, "ohne Fehler gelesen");
    QVERIFY(dokument.Active());
    QCOMPARE(dokument.DocumentElement().NodeName(), QStringLiteral("a"));
}

// A failed load after a good one must drop the earlier tree: the document is inactive, returns the
// new text and has a null root. The message must start with its fixed prefix and add a reason
// after it.
void TestXml::fehlerMeldungUndZustand() {
    TXMLDocument dokument;
    dokument.LoadFromText(QStringLiteral("<a/>"));
    try {
        dokument.LoadFromText(QStringLiteral("OK"));
        QFAIL("OK wurde als XML gelesen");
    } catch (const EXmlFehler& e) {
        QVERIFY2(e.Message.startsWith(QStringLiteral("XML-Dokument nicht lesbar: ")),
                 qPrintable(e.Message));
        QVERIFY(e.Message.size() > QStringLiteral("XML-Dokument nicht lesbar: ").size());
    }
    QVERIFY(!dokument.Active());
    QCOMPARE(dokument.XML(), QStringLiteral("OK"));
    QVERIFY(dokument.DocumentElement().IsNull());
}

// Traces the states: a new document is inactive with a null root. SetXML deactivates and clears
// the root but keeps the text, SetActive(true) parses the stored text, and SetActive(false) clears
// the root again while keeping the text.
void TestXml::setXmlDeaktiviert() {
    TXMLDocument dokument;
    QVERIFY(!dokument.Active());
    QVERIFY(dokument.DocumentElement().IsNull());
    QCOMPARE(wurzel(dokument, QStringLiteral("<a/>")).NodeName(), QStringLiteral("a"));
    dokument.SetXML(QStringLiteral("<b/>"));
    QVERIFY(!dokument.Active());
    QVERIFY(dokument.DocumentElement().IsNull());
    QCOMPARE(dokument.XML(), QStringLiteral("<b/>"));
    dokument.SetActive(true);
    QCOMPARE(dokument.DocumentElement().NodeName(), QStringLiteral("b"));
    dokument.SetActive(false);
    QVERIFY(dokument.DocumentElement().IsNull());
    QCOMPARE(dokument.XML(), QStringLiteral("<b/>"));
}

// A node from the first tree still reads alt after LoadFromText replaces the content and after
// SetXML stores unreadable text, so the node keeps the tree it came from.
void TestXml::knotenUeberlebtNeuenText() {
    TXMLDocument dokument;
    const TXmlKnoten kopf = wurzel(dokument, QStringLiteral("<a><k><f>alt</f></k></a>")).Child(0);
    dokument.LoadFromText(QStringLiteral("<a><k><f>neu</f></k></a>"));
    QCOMPARE(kopf.ChildText(QStringLiteral("f")), QStringLiteral("alt"));
    dokument.SetXML(QStringLiteral("OK"));
    QCOMPARE(kopf.ChildText(QStringLiteral("f")), QStringLiteral("alt"));
}

void TestXml::zeichendaten_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");
    // Text follows XML line-end normalization: a literal CR LF or a lone CR becomes LF, while CR
    // and LF written as character references are kept.
    QTest::newRow("CR als Zeichenreferenz") << "<a>&#13;</a>"
                                            << "\r";
    QTest::newRow("CR LF wird LF") << "<a>x\r\ny</a>"
                                   << "x\ny";
    QTest::newRow("CR allein wird LF") << "<a>x\ry</a>"
                                       << "x\ny";
    QTest::newRow("CR LF als Referenzen") << "<a>x&#13;&#10;y</a>"
                                          << "x\r\ny";
    QTest::newRow("vordefinierte Entitaeten") << "<a>&lt;&gt;&amp;&quot;&apos;</a>"
                                              << "<>&\"'";
    // Only one layer of entities is decoded, so &amp;lt; arrives as &lt;.
    QTest::newRow("zweite Entitaetenschicht bleibt") << "<a>&amp;lt;br&amp;gt;</a>"
                                                     << "&lt;br&gt;";
    // Text is never trimmed, yet content that is only whitespace yields an empty string.
    QTest::newRow("nie gekuerzt") << "<a> 0 </a>"
                                  << " 0 ";
    QTest::newRow("nur Leerraum") << "<a> \r\n </a>"
                                  << "";
    QTest::newRow("CDATA") << "<a><![CDATA[<b>&amp;]]></a>"
                           << "<b>&amp;";
    QTest::newRow("Text und CDATA") << "<a>x<![CDATA[y]]>z</a>"
                                    << "xyz";
    // Text joins the character data of all descendants in document order, including CDATA and
    // skipping comments. For example, 1<b>2<c>3 CDATA 4</c><d/>5</b>6 gives 123456.
    QTest::newRow("Text verschachtelter Elemente zaehlt mit") << "<a>x<b>y</b>z</a>"
                                                              << "xyz";
    QTest::newRow("Auszeichnung in einer Meldung") << "<a>Artikel <b>X</b> gesperrt</a>"
                                                   << "Artikel X gesperrt";
    QTest::newRow("mehrere Ebenen und CDATA") << "<a>1<b>2<c>3<![CDATA[4]]></c><d/>5</b>6</a>"
                                              << "123456";
    QTest::newRow("nur Kindelemente") << "<a><b>x</b><c>y</c></a>"
                                      << "xy";
    QTest::newRow("Kommentar im Text") << "<a>x<!-- c -->y</a>"
                                       << "xy";
    QTest::newRow("Umlaute und Euro") << "<a>\u20AC äöü</a>"
                                      << "\u20AC äöü";
    QTest::newRow("Euro als Referenz") << "<a>&#x20AC;</a>"
                                       << "\u20AC";
    // The input is already a QString, so an encoding named in the declaration does not change the
    // characters that are read.
    QTest::newRow("Kodierung der Deklaration gilt nicht")
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>äü\u20AC</a>"
        << "äü\u20AC";
}

void TestXml::zeichendaten() {
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    TXMLDocument dokument;
    QCOMPARE(wurzel(dokument, text).Text(), erwartet);
}

// Comments, processing instructions, text and CDATA are not children, so only k and l count, and
// index 2, a negative index or a large index gives a null node. Whitespace-only text runs are
// dropped while " text " keeps its blanks, which gives 1 text c.
void TestXml::nurElementeSindKinder() {
    TXMLDocument dokument;
    const TXmlKnoten a = wurzel(dokument, QStringLiteral("<a>\r\n  <!-- c -->\r\n  <?pi x?>\r\n"
                                                         "  <k>1</k> text <![CDATA[c]]> <l/>\r\n"
                                                         "</a>"));
    QCOMPARE(a.ChildCount(), 2);
    QCOMPARE(a.Child(0).NodeName(), QStringLiteral("k"));
    QCOMPARE(a.Child(0).Text(), QStringLiteral("1"));
    QCOMPARE(a.Child(1).NodeName(), QStringLiteral("l"));
    QVERIFY(a.Child(2).IsNull());
    QVERIFY(a.Child(-1).IsNull());
    QVERIFY(a.Child(1000).IsNull());
    QCOMPARE(a.Text(), QStringLiteral("1 text c"));
}

// ChildNode looks only at direct children, matches names exactly and case-sensitively, and returns
// the first match, so ChildText of f gives 1. An empty element gives a non-null node with empty
// text, and a missing or deeper name gives a null node and an empty ChildText.
void TestXml::fehlendUndLeer() {
    TXMLDocument dokument;
    const TXmlKnoten k =
        wurzel(dokument, QStringLiteral("<k><leer/><auch></auch><f>1</f><f>2</f><x><tief>t</tief>"
                                        "</x></k>"));
    QVERIFY(!k.ChildNode(QStringLiteral("leer")).IsNull());
    QCOMPARE(k.ChildNode(QStringLiteral("leer")).Text(), QString());
    QVERIFY(!k.ChildNode(QStringLiteral("auch")).IsNull());
    QVERIFY(k.ChildNode(QStringLiteral("fehlt")).IsNull());
    QCOMPARE(k.ChildText(QStringLiteral("fehlt")), QString());
    QVERIFY(k.ChildNode(QStringLiteral("Leer")).IsNull());
    QVERIFY(k.ChildNode(QStringLiteral("tief")).IsNull());
    QCOMPARE(k.ChildText(QStringLiteral("f")), QStringLiteral("1"));
    QCOMPARE(k.ChildNode(QStringLiteral("x")).ChildText(QStringLiteral("tief")),
             QStringLiteral("t"));
}

// Internal, nested and external declarations. The external one names a local file, whose content
// must not appear in the text either.
void TestXml::entitaetenWerdenNieErweitert_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("internes Entity") << "<!DOCTYPE a [<!ENTITY e \"ERWEITERT\">]><a>&e;</a>";
    QTest::newRow("externes Entity")
        << "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>";
    QTest::newRow("verschachtelte Entities")
        << "<!DOCTYPE a [<!ENTITY e \"ERWEITERT\"><!ENTITY f \"&e;&e;\">]><a>&f;</a>";
}

// A DOCTYPE is skipped, never processed: a custom entity stays as written.
void TestXml::entitaetenWerdenNieErweitert() {
    QFETCH(QString, text);
    TXMLDocument dokument;
    const QString inhalt = wurzel(dokument, text).Text();
    // The text must still look like an entity reference, and the declared replacement text must
    // not show up.
    QVERIFY2(inhalt.startsWith(u'&') && inhalt.endsWith(u';'), qPrintable(inhalt));
    QVERIFY(!inhalt.contains(QStringLiteral("ERWEITERT")));
}

// A default-constructed node is null, and every accessor on it returns an empty value, zero or
// another null node.
void TestXml::nullKnoten() {
    const TXmlKnoten knoten;
    QVERIFY(knoten.IsNull());
    QCOMPARE(knoten.NodeName(), QString());
    QCOMPARE(knoten.Text(), QString());
    QCOMPARE(knoten.ChildCount(), 0);
    QVERIFY(knoten.Child(0).IsNull());
    QVERIFY(knoten.ChildNode(QStringLiteral("x")).IsNull());
    QCOMPARE(knoten.ChildText(QStringLiteral("x")), QString());
}

// The text of an element holds whatever lies inside it, however deep the nesting goes.
void TestXml::textTiefVerschachtelt() {
    // Each level adds the three characters of <e> and the five of </e>x, which is where the
    // reserve of eight characters per level comes from.
    constexpr int tiefe = 200000;
    QString text;
    text.reserve(tiefe * 8);
    for (int i = 0; i < tiefe; ++i)
        text += QStringLiteral("<e>");
    text += QStringLiteral("innen");
    for (int i = 0; i < tiefe; ++i)
        text += QStringLiteral("</e>x");
    // Drops the x after the root's end tag, because text after the root would make the document
    // unreadable.
    text.chop(1);
    TXMLDocument dokument;
    const QString inhalt = wurzel(dokument, text).Text();
    // Five letters of innen plus one x after each of the 199999 inner closing tags.
    QCOMPARE(inhalt.size(), 5 + tiefe - 1);
    // The innermost text comes first, followed by the x written after the innermost closing tag.
    QVERIFY(inhalt.startsWith(QStringLiteral("innenx")));
}

QTEST_GUILESS_MAIN(TestXml)
#include "test_xml.moc"
