#include "platform/XmlDokument.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <pugixml.hpp>

namespace {

const QString fehlerVorsatz = QStringLiteral("XML-Dokument nicht lesbar: ");

// Top-level text, comments, PIs and the DOCTYPE are kept as nodes so that the structure
// of the document can be checked; the element accessors skip everything but elements.
constexpr unsigned int analyseOptionen = pugi::parse_default | pugi::parse_fragment |
                                         pugi::parse_declaration | pugi::parse_comments |
                                         pugi::parse_pi | pugi::parse_doctype;

[[noreturn]] void fehler(const QString& beschreibung) {
    throw EXmlFehler(fehlerVorsatz + beschreibung);
}

bool istTextKnoten(const pugi::xml_node& knoten) {
    return knoten.type() == pugi::node_pcdata || knoten.type() == pugi::node_cdata;
}

// XML allows no control characters other than TAB, LF and CR, not even escaped ones
// written raw; a NUL would also end the parser's input early.
void steuerzeichenPruefen(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            fehler(QStringLiteral("unzulässiges Steuerzeichen an Position %1").arg(i));
    }
}

// What the parser is lenient about but makes a text no well-formed document: a raw "&" or
// "<" where markup cannot start, an entity that is not declared, a repeated attribute,
// "]]>" in text, a character reference to a character XML does not allow, a version other
// than 1.0. The strict reader sees the whole text once; it fetches nothing from outside.
void wohlgeformtPruefen(const QString& text) {
    QXmlStreamReader leser(text);
    leser.setNamespaceProcessing(false);
    while (!leser.atEnd())
        leser.readNext();
    if (leser.hasError())
        fehler(QStringLiteral("%1 (Zeile %2, Spalte %3)")
                   .arg(leser.errorString())
                   .arg(leser.lineNumber())
                   .arg(leser.columnNumber()));
}

void deklarationPruefen(const pugi::xml_node& knoten, bool amAnfang, const QString& text) {
    if (!amAnfang || !text.startsWith(QLatin1String("<?xml")) || qstrcmp(knoten.name(), "xml") != 0)
        fehler(QStringLiteral("die XML-Deklaration steht nicht am Anfang des Dokuments"));
}

// What the parser lets through at the top level although a document must not hold it.
void aufbauPruefen(const pugi::xml_document& dokument, const QString& text) {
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

std::shared_ptr<const pugi::xml_document> analysieren(const QString& text) {
    steuerzeichenPruefen(text);
    wohlgeformtPruefen(text);
    const QByteArray utf8 = text.toUtf8();
    auto dokument = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result ergebnis = dokument->load_buffer(
        utf8.constData(), static_cast<size_t>(utf8.size()), analyseOptionen, pugi::encoding_utf8);
    if (!ergebnis)
        fehler(QStringLiteral("%1 (Byte %2)")
                   .arg(QString::fromUtf8(ergebnis.description()))
                   .arg(ergebnis.offset));
    aufbauPruefen(*dokument, text);
    return dokument;
}

// The character data of the element and of every element inside it, in document order;
// walked without recursion, so that no nesting depth can exhaust the stack.
void textSammeln(const pugi::xml_node& element, QByteArray& text) {
    pugi::xml_node knoten = element.first_child();
    while (knoten && knoten != element) {
        if (istTextKnoten(knoten))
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

void TXMLDocument::SetXML(const QString& text) {
    quelltext = text;
    analyse.reset();
}

void TXMLDocument::SetActive(bool aktiv) {
    analyse.reset();
    if (aktiv)
        analyse = analysieren(quelltext);
}

void TXMLDocument::LoadFromText(const QString& text) {
    SetXML(text);
    SetActive(true);
}

TXmlKnoten TXMLDocument::DocumentElement() const {
    if (!analyse)
        return {};
    return TXmlKnoten(analyse, analyse->document_element().internal_object());
}
