/*
 * Turns a server answer into a TPruefErgebnis. A blank answer counts as unusable and shows no
 * window. Any other answer is loaded into the given XML document, and the Fehler field of its
 * header record decides the result. Any exception while reading the header shows the document's
 * text without a prefix.
 */
#include "frame/AntwortPruefung.h"

#include "frame/Zahlen.h"

#include <exception>

namespace {

const QString xmlFehlerVorsatz = QStringLiteral("XML Fehler : ");

// Unusable and shown, with the given text.
TPruefErgebnis fenster(const QString& text) {
    return {true, true, text};
}

// Reads the header; every failure on the way throws.
TPruefErgebnis kopfPruefen(TXMLDocument& dokument) {
    dokument.SetActive(true);
    const TXmlKnoten kopf = dokument.DocumentElement().Child(0);
    if (kopf.IsNull())
        throw EXmlFehler(QStringLiteral("Die Antwort enthält keinen Kopfdatensatz"));
    const TXmlKnoten fehler = kopf.ChildNode(QStringLiteral("Fehler"));
    if (fehler.IsNull())
        return fenster(xmlFehlerVorsatz + dokument.XML());
    // Fehler 0 gives the default result: usable, with no window.
    if (StrToInt(fehler.Text()) == 0)
        return {};
    const TXmlKnoten meldung = kopf.ChildNode(QStringLiteral("Fehlermeldung"));
    if (meldung.IsNull())
        return fenster(xmlFehlerVorsatz + dokument.XML());
    return fenster(meldung.Text());
}

} // namespace

TPruefErgebnis AntwortPruefen(const QString& antwort, TXMLDocument& dokument) {
    if (Trimmen(antwort).isEmpty())
        return {true, false, QString()};
    dokument.SetXML(antwort);
    try {
        return kopfPruefen(dokument);
    } catch (const std::exception&) {
        return fenster(dokument.XML());
    }
}
