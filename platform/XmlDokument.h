#pragma once

#include "platform/Fehler.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

// A text that is no well-formed XML document.
class EXmlFehler : public EFehler {
public:
    using EFehler::EFehler;
};

// Handle of one element of a parsed document; may be null. A handle keeps the parse it
// belongs to alive, so it stays valid when its document is given a new text.
// Every accessor works on a null handle too and then yields null, 0 or "".
class TXmlKnoten {
public:
    TXmlKnoten() = default;

    bool IsNull() const { return knoten == nullptr; }
    QString NodeName() const;
    // The element's text content: the character data (text and CDATA sections) of the
    // element and of all elements inside it, joined in document order and never trimmed.
    // Text consisting only of white space is dropped by the parser.
    QString Text() const;
    // Element children only: white space, comments and processing instructions do not count.
    int ChildCount() const;
    TXmlKnoten Child(int i) const;
    // The first element child with exactly that name.
    TXmlKnoten ChildNode(const QString& name) const;
    QString ChildText(const QString& name) const;

private:
    friend class TXMLDocument;
    TXmlKnoten(std::shared_ptr<const pugi::xml_document> dokument, pugi::xml_node_struct* knoten);

    std::shared_ptr<const pugi::xml_document> dokument;
    pugi::xml_node_struct* knoten = nullptr;
};

// An XML document that holds its source text and, while active, its parse. The text is
// parsed as it stands (an encoding named in the declaration is not honoured), without
// DTD processing: a DOCTYPE is skipped, and an entity that it declares stays in the text
// as written. A text that uses an entity nobody declared is not well-formed.
class TXMLDocument {
public:
    // Keeps the text and deactivates the document. The text is kept as UTF-8 and the
    // parse made in a copy of it, so that a large answer costs little more than its bytes:
    // hand the text over (std::move, or a function's result) where it is not needed after.
    void SetXML(QString text);
    QString XML() const;
    // true parses the text; a text that is no well-formed document throws EXmlFehler and
    // leaves the document inactive.
    void SetActive(bool aktiv);
    bool Active() const { return analyse != nullptr; }
    void LoadFromText(QString text);
    // The root element; null while the document is inactive.
    TXmlKnoten DocumentElement() const;

private:
    QByteArray quelltext;
    std::shared_ptr<const pugi::xml_document> analyse;
};
