#include "platform/XmlDokument.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <pugixml.hpp>

#include <algorithm>

namespace {

const QString fehlerVorsatz = QStringLiteral("XML-Dokument nicht lesbar: ");

// Top-level text, comments, PIs and the DOCTYPE are kept as nodes so that the structure
// of the document can be checked; the element accessors skip everything but elements. Text
// that comes first in an element is kept as the element's value, not as a node of its own,
// which halves the nodes of a list of records.
constexpr unsigned int analyseOptionen =
    pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration | pugi::parse_comments |
    pugi::parse_pi | pugi::parse_doctype | pugi::parse_embed_pcdata;

// The size in which the strict reader takes the text.
constexpr qsizetype stueckGroesse = qsizetype(1) << 20;

// A parse and the buffer it was made in (names and values point into it).
struct TAnalyse {
    QByteArray puffer;
    pugi::xml_document dokument;
};

[[noreturn]] void fehler(const QString& beschreibung) {
    throw EXmlFehler(fehlerVorsatz + beschreibung);
}

bool istTextKnoten(const pugi::xml_node& knoten) {
    return knoten.type() == pugi::node_pcdata || knoten.type() == pugi::node_cdata;
}

// XML allows no control characters other than TAB, LF and CR, not even escaped ones
// written raw; a NUL would also end the parser's input early. The position counts
// characters, as the text had them.
void steuerzeichenPruefen(const QByteArray& utf8) {
    qsizetype zeichen = 0;
    for (const char b : utf8) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            fehler(QStringLiteral("unzulässiges Steuerzeichen an Position %1").arg(zeichen));
        // Every byte but the continuation bytes of UTF-8 starts a character; one of four
        // bytes is two characters of a QString.
        zeichen += (c & 0xC0) == 0x80 ? 0 : (c >= 0xF0 ? 2 : 1);
    }
}

// The end of the piece of the UTF-8 text from `ab` of about `laenge` bytes, not inside a
// character.
qsizetype stueckEnde(const QByteArray& utf8, qsizetype ab, qsizetype laenge) {
    qsizetype ende = std::min(utf8.size(), ab + laenge);
    while (ende < utf8.size() && ende > ab &&
           (static_cast<unsigned char>(utf8[ende]) & 0xC0) == 0x80)
        --ende;
    return ende;
}

// What the parser is lenient about but makes a text no well-formed document: a raw "&" or
// "<" where markup cannot start, an entity that is not declared, a repeated attribute,
// "]]>" in text, a character reference to a character XML does not allow, a version other
// than 1.0. The strict reader sees the whole text once; it fetches nothing from outside.
// It reads the text piece by piece, so that it never holds a copy of the whole; pieces are
// handed over as text, so that an encoding named in the declaration changes nothing.
void wohlgeformtPruefen(const QByteArray& utf8) {
    QXmlStreamReader leser;
    leser.setNamespaceProcessing(false);
    qsizetype ab = 0;
    const auto weiter = [&] {
        const qsizetype ende = stueckEnde(utf8, ab, stueckGroesse);
        leser.addData(QString::fromUtf8(utf8.constData() + ab, ende - ab));
        ab = ende;
    };
    weiter();
    for (;;) {
        leser.readNext();
        if (leser.error() == QXmlStreamReader::PrematureEndOfDocumentError && ab < utf8.size())
            weiter();
        else if (leser.atEnd())
            break;
    }
    if (leser.hasError())
        fehler(QStringLiteral("%1 (Zeile %2, Spalte %3)")
                   .arg(leser.errorString())
                   .arg(leser.lineNumber())
                   .arg(leser.columnNumber()));
}

void deklarationPruefen(const pugi::xml_node& knoten, bool amAnfang, const QByteArray& text) {
    if (!amAnfang || !text.startsWith("<?xml") || qstrcmp(knoten.name(), "xml") != 0)
        fehler(QStringLiteral("die XML-Deklaration steht nicht am Anfang des Dokuments"));
}

// What the parser lets through at the top level although a document must not hold it.
void aufbauPruefen(const pugi::xml_document& dokument, const QByteArray& text) {
    int elemente = 0;
    bool doctype = false;
    bool erster = true;
    for (const pugi::xml_node& knoten : dokument.children()) {
        if (knoten.type() == pugi::node_declaration)
            deklarationPruefen(knoten, erster, text);
        else if (istTextKnoten(knoten))
            fehler(QStringLiteral("Text außerhalb des Wurzelelements"));
        else if (knoten.type() == pugi::node_doctype && (doctype || elemente > 0))
            fehler(QStringLiteral("DOCTYPE an falscher Stelle"));
        else if (knoten.type() == pugi::node_element && ++elemente > 1)
            fehler(QStringLiteral("mehr als ein Wurzelelement"));
        doctype = doctype || knoten.type() == pugi::node_doctype;
        erster = false;
    }
    if (elemente == 0)
        fehler(QStringLiteral("kein Wurzelelement gefunden"));
}

// Parsed in place in a copy of the text, the one copy the parse needs.
std::shared_ptr<const pugi::xml_document> analysieren(const QByteArray& utf8) {
    steuerzeichenPruefen(utf8);
    wohlgeformtPruefen(utf8);
    auto analyse = std::make_shared<TAnalyse>();
    analyse->puffer = QByteArray(utf8.constData(), utf8.size());
    const pugi::xml_parse_result ergebnis = analyse->dokument.load_buffer_inplace(
        analyse->puffer.data(), static_cast<size_t>(analyse->puffer.size()), analyseOptionen,
        pugi::encoding_utf8);
    if (!ergebnis)
        fehler(QStringLiteral("%1 (Byte %2)")
                   .arg(QString::fromUtf8(ergebnis.description()))
                   .arg(ergebnis.offset));
    aufbauPruefen(analyse->dokument, utf8);
    return std::shared_ptr<const pugi::xml_document>(analyse, &analyse->dokument);
}

// The character data of the element and of every element inside it, in document order;
// walked without recursion, so that no nesting depth can exhaust the stack. An element's
// value is the text that came first in it.
void textSammeln(const pugi::xml_node& element, QByteArray& text) {
    text += element.value();
    pugi::xml_node knoten = element.first_child();
    while (knoten && knoten != element) {
        if (istTextKnoten(knoten) || knoten.type() == pugi::node_element)
            text += knoten.value();
        if (knoten.type() == pugi::node_element && knoten.first_child()) {
            knoten = knoten.first_child();
            continue;
        }
        while (knoten != element && !knoten.next_sibling())
            knoten = knoten.parent();
        if (knoten != element)
            knoten = knoten.next_sibling();
    }
}

pugi::xml_node elementKind(const pugi::xml_node& knoten, int i) {
    if (i < 0)
        return {};
    for (const pugi::xml_node& kind : knoten.children()) {
        if (kind.type() == pugi::node_element && i-- == 0)
            return kind;
    }
    return {};
}

} // namespace

TXmlKnoten::TXmlKnoten(std::shared_ptr<const pugi::xml_document> dokument,
                       pugi::xml_node_struct* knoten)
    : dokument(std::move(dokument))
    , knoten(knoten) {}

QString TXmlKnoten::NodeName() const {
    return QString::fromUtf8(pugi::xml_node(knoten).name());
}

QString TXmlKnoten::Text() const {
    QByteArray text;
    textSammeln(pugi::xml_node(knoten), text);
    return QString::fromUtf8(text);
}

int TXmlKnoten::ChildCount() const {
    int anzahl = 0;
    for (const pugi::xml_node& kind : pugi::xml_node(knoten).children())
        anzahl += kind.type() == pugi::node_element ? 1 : 0;
    return anzahl;
}

TXmlKnoten TXmlKnoten::Child(int i) const {
    const pugi::xml_node kind = elementKind(pugi::xml_node(knoten), i);
    return kind ? TXmlKnoten(dokument, kind.internal_object()) : TXmlKnoten();
}

TXmlKnoten TXmlKnoten::ChildNode(const QString& name) const {
    const QByteArray gesucht = name.toUtf8();
    for (const pugi::xml_node& kind : pugi::xml_node(knoten).children()) {
        if (kind.type() == pugi::node_element && gesucht == kind.name())
            return TXmlKnoten(dokument, kind.internal_object());
    }
    return {};
}

QString TXmlKnoten::ChildText(const QString& name) const {
    return ChildNode(name).Text();
}

void TXMLDocument::SetXML(QString text) {
    analyse.reset();
    quelltext = text.toUtf8();
}

QString TXMLDocument::XML() const {
    return QString::fromUtf8(quelltext);
}

void TXMLDocument::SetActive(bool aktiv) {
    analyse.reset();
    if (aktiv)
        analyse = analysieren(quelltext);
}

void TXMLDocument::LoadFromText(QString text) {
    SetXML(std::move(text));
    SetActive(true);
}

TXmlKnoten TXMLDocument::DocumentElement() const {
    if (!analyse)
        return {};
    return TXmlKnoten(analyse, analyse->document_element().internal_object());
}
