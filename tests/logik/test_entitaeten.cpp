/*
 * Pins down the text conversions EncodeEntities, DecodeEntities and DecodeEntitiesOneLine, and the
 * round trip of encoding and then decoding, using Qt data-driven tests. All four tests share the
 * two-column layout from spalten and compare one result for one input. Many rows use inputs whose
 * result would change if a replacement step ran earlier or later, so they fix the order of the
 * steps as well as the mapping.
 */
#include "frame/Entitaeten.h"

#include <QTest>

class TestEntitaeten : public QObject {
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void decodeOneLine_data();
    void decodeOneLine();
    void hinUndZurueck_data();
    void hinUndZurueck();
};

namespace {

// Declares the input and expected columns. Every _data function here calls it before adding rows,
// because the test functions fetch both columns by these names.
void spalten() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("erwartet");
}

} // namespace

void TestEntitaeten::encode_data() {
    spalten();
    QTest::newRow("leer") << ""
                          << "";
    QTest::newRow("ampersand zwischen Woertern") << "Müller & Söhne"
                                                 << "Müller &amp; Söhne";
    // Only the exact CR LF pair becomes an encoded br tag. A lone LF or CR, and the reversed LF
    // CR, are left unchanged.
    QTest::newRow("CR LF") << "Zeile 1\r\nZeile 2"
                           << "Zeile 1&lt;br&gt;Zeile 2";
    QTest::newRow("LF allein") << "a\nb"
                               << "a\nb";
    QTest::newRow("CR allein") << "a\rb"
                               << "a\rb";
    QTest::newRow("LF CR ist kein Paar") << "a\n\rb"
                                         << "a\n\rb";
    // In LF, CR, LF the first LF stays and only the following CR LF pair is replaced.
    QTest::newRow("LF vor CR LF") << "a\n\r\nb"
                                  << "a\n&lt;br&gt;b";
    QTest::newRow("Euro") << "5 \u20AC"
                          << "5 &euro;";
    QTest::newRow("Anfuehrungszeichen und Klammern") << "<\"x\">'y'"
                                                     << "&lt;&quot;x&quot;&gt;&apos;y&apos;";
    // & is escaped before the other steps, so the & produced by later steps in &lt;br&gt;, &euro;
    // and &lt; is not escaped a second time.
    QTest::newRow("Ampersand der spaeteren Schritte bleibt") << "&\r\n\u20AC<"
                                                             << "&amp;&lt;br&gt;&euro;&lt;";
    // Encoding is not idempotent: text that already holds an entity gets its & escaped again.
    QTest::newRow("schon kodierter Text wird nochmals kodiert") << "&lt;"
                                                                << "&amp;lt;";
    // Umlauts and $ pass through encoding unchanged, even though decoding turns &#36; into $.
    QTest::newRow("Umlaute und Dollar unveraendert") << "äöüß $"
                                                     << "äöüß $";
}

void TestEntitaeten::encode() {
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QCOMPARE(EncodeEntities(eingabe), erwartet);
}

void TestEntitaeten::decode_data() {
    spalten();
    QTest::newRow("leer") << ""
                          << "";
    // Only the lowercase <br>, raw or as &lt;br&gt;, becomes CR LF. <BR>, <br/> and <br /> are
    // left as written.
    QTest::newRow("br-Tag") << "a<br>b"
                            << "a\r\nb";
    QTest::newRow("kodiertes br") << "a&lt;br&gt;b"
                                  << "a\r\nb";
    QTest::newRow("grosses BR bleibt") << "a<BR>b"
                                       << "a<BR>b";
    QTest::newRow("br mit Schraegstrich bleibt") << "a<br/>b<br />c"
                                                 << "a<br/>b<br />c";
    QTest::newRow("Euro") << "&euro; 5"
                          << "\u20AC 5";
    QTest::newRow("alle Entitaeten") << "&quot;&amp;&apos;&lt;&gt;&#36;"
                                     << "\"&'<>$";
    // These rows show the decode order. &amp; is replaced after &quot; and &euro; but before &lt;
    // and &gt;, and only once, so &amp;lt; becomes < while &amp;quot; becomes &quot; and &amp;amp;
    // becomes &amp;.
    QTest::newRow("amp dann lt wird dekodiert") << "&amp;lt;"
                                                << "<";
    QTest::newRow("amp dann quot bleibt") << "&amp;quot;"
                                          << "&quot;";
    QTest::newRow("amp dann euro bleibt") << "&amp;euro;"
                                          << "&euro;";
    QTest::newRow("amp amp nur einmal") << "&amp;amp;"
                                        << "&amp;";
    // The br step runs before &amp; is decoded, so the double-encoded tag ends up as a literal
    // <br> and not as a line break.
    QTest::newRow("doppelt kodiertes br wird Tag, kein Umbruch") << "&amp;lt;br&amp;gt;"
                                                                 << "<br>";
    QTest::newRow("HTML bleibt HTML") << "&lt;b&gt;fett&lt;/b&gt;"
                                      << "<b>fett</b>";
    // Entities outside the handled set, such as &auml;, are left exactly as written.
    QTest::newRow("unbekannte Entitaet bleibt") << "&auml;"
                                                << "&auml;";
}

void TestEntitaeten::decode() {
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QCOMPARE(DecodeEntities(eingabe), erwartet);
}

void TestEntitaeten::decodeOneLine_data() {
    spalten();
    QTest::newRow("leer") << ""
                          << "";
    // A CR LF pair or a lone LF becomes one blank, a lone CR is dropped, and a br tag, raw or
    // encoded, also becomes a blank.
    QTest::newRow("CR LF wird ein Blank") << "Zeile 1\r\nZeile 2"
                                          << "Zeile 1 Zeile 2";
    QTest::newRow("LF allein") << "a\nb"
                               << "a b";
    QTest::newRow("CR allein verschwindet") << "a\rb"
                                            << "ab";
    QTest::newRow("br-Tag") << "a<br>b"
                            << "a b";
    QTest::newRow("kodiertes br") << "a&lt;br&gt;b"
                                  << "a b";
    QTest::newRow("Euro") << "&euro;"
                          << "\u20AC";
    QTest::newRow("apos und amp") << "O&apos;Neil &amp; Co"
                                  << "O'Neil & Co";
    // The one-line decoder handles only &euro;, &apos; and &amp; among entities, so &quot;, &lt;,
    // &gt; and &#36; stay as they are.
    QTest::newRow("quot lt gt Dollar bleiben") << "&quot;&lt;&gt;&#36;"
                                               << "&quot;&lt;&gt;&#36;";
    // &amp; is decoded after &apos; and after the br step, so each of these inputs keeps one
    // encoded layer.
    QTest::newRow("amp dann apos bleibt") << "&amp;apos;"
                                          << "&apos;";
    QTest::newRow("amp dann lt br gt bleibt") << "&amp;lt;br&amp;gt;"
                                              << "&lt;br&gt;";
}

void TestEntitaeten::decodeOneLine() {
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QCOMPARE(DecodeEntitiesOneLine(eingabe), erwartet);
}

void TestEntitaeten::hinUndZurueck_data() {
    spalten();
    // Quotes, angle brackets, apostrophes, &, the euro sign and CR LF all survive encoding
    // followed by decoding unchanged.
    QTest::newRow("Zeichen aller Schritte")
        << "Er sagte \"Hallo\" <b>'x'</b> & 5 \u20AC\r\nZeile 2"
        << "Er sagte \"Hallo\" <b>'x'</b> & 5 \u20AC\r\nZeile 2";
    // Encoding gives &amp;#36;, and decoding turns &amp; back into & before it handles &#36;, so
    // the typed reference comes back as $.
    QTest::newRow("getippte Dollar-Entitaet wird Dollar") << "&#36;"
                                                          << "$";
    // A user text holding the break tag comes back as a line break.
    QTest::newRow("br des Benutzers wird Umbruch") << "a<br>b"
                                                   << "a\r\nb";
}

// Composes the two functions in this order, so each row records where the pair does or does not
// give back its input.
void TestEntitaeten::hinUndZurueck() {
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QCOMPARE(DecodeEntities(EncodeEntities(eingabe)), erwartet);
}

QTEST_GUILESS_MAIN(TestEntitaeten)
#include "test_entitaeten.moc"
