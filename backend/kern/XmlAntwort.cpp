/*
 * Builds the backend's XML answers. The root <Antwort> holds a <Kopf> with an error code and
 * message, followed by any number of <Datensatz> records filled through the static helpers.
 * Dokument serialises the tree, puts the XML declaration in front and writes each carriage return
 * in text as a character reference. Antwort wraps the result as a text/xml response.
 */
#include "backend/kern/XmlAntwort.h"

#include "backend/kern/Zahlen.h"

namespace {

constexpr std::string_view deklaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

class TTextSchreiber : public pugi::xml_writer {
public:
    // pugixml hands its output over in pieces, and each CR becomes "&#13;" so that an XML parser
    // keeps it instead of normalising line ends.
    void write(const void* daten, size_t laenge) override {
        const auto* zeichen = static_cast<const char*>(daten);
        for (size_t i = 0; i < laenge; ++i) {
            if (zeichen[i] == '\r')
                text += "&#13;";
            else
                text += zeichen[i];
        }
    }

    std::string text;
};

} // namespace

TXmlAntwort::TXmlAntwort(TAusgabeformat format)
    : format(format) {
    // Kopf starts with Fehler 0 and an empty message, so every answer carries both fields.
    wurzel = dokument.append_child("Antwort");
    kopf = wurzel.append_child("Kopf");
    Text(kopf, "Fehler", "0");
    Text(kopf, "Fehlermeldung", "");
}

pugi::xml_node TXmlAntwort::Datensatz() {
    return wurzel.append_child("Datensatz");
}

void TXmlAntwort::Fehler(int code, std::string_view meldung) {
    // Overwrites the two fields made in the constructor rather than adding new ones.
    kopf.child("Fehler").text().set(std::to_string(code).c_str());
    kopf.child("Fehlermeldung").text().set(std::string(meldung).c_str());
}

void TXmlAntwort::Text(pugi::xml_node satz, const char* name, std::string_view text) {
    satz.append_child(name).text().set(std::string(text).c_str());
}

void TXmlAntwort::Ganzzahl(pugi::xml_node satz, const char* name, long long wert) {
    Text(satz, name, std::to_string(wert));
}

void TXmlAntwort::Betrag(pugi::xml_node satz, const char* name, long long hundertstel) const {
    Text(satz, name, Zahlen::Hundertstel(hundertstel, format.Dezimal));
}

std::string TXmlAntwort::Dokument() const {
    // A raw CR never appears in the markup pugixml writes, only inside texts: every one
    // the writer passes on is a text's CR and becomes "&#13;".
    TTextSchreiber schreiber;
    // format_no_empty_element_tags writes an empty text as an opening and closing tag pair, and
    // format_skip_control_chars leaves out control characters.
    const unsigned int flags = pugi::format_no_declaration | pugi::format_no_empty_element_tags |
                               pugi::format_skip_control_chars |
                               (format.Einrueckung ? pugi::format_indent : pugi::format_raw);
    dokument.save(schreiber, "  ", flags, pugi::encoding_utf8);
    // The declaration is written by hand and, when indenting, followed by a line break.
    return std::string(deklaration) + (format.Einrueckung ? "\n" : "") + schreiber.text;
}

TAntwort TXmlAntwort::Antwort() const {
    return TAntwort::Daten(Dokument(), "text/xml; charset=UTF-8");
}

TAntwort TXmlAntwort::FehlerAntwort(TAusgabeformat format, std::string_view meldung,
                                    std::initializer_list<const char*> zaehler, int code) {
    TXmlAntwort antwort(format);
    antwort.Fehler(code, meldung);
    // Each named counter goes into Kopf as 0, after Fehler and Fehlermeldung.
    for (const char* name : zaehler)
        Ganzzahl(antwort.Kopf(), name, 0);
    return antwort.Antwort();
}
