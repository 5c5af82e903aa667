/*
 * Loads a test scenario from XML into a list of rules and, for each request, picks the first
 * matching rule that still has uses left. Laden parses the file without end-of-line normalisation,
 * rejects any child of the root other than <regel> elements, and passes each rule through
 * RegelLesen. RegelLesen first checks the allowed elements and attributes, then converts values
 * with range checks and cross-checks between them. Every problem becomes an EBackendFehler, so a
 * faulty file stops loading. Laden and Anwenden share the rule list and the per-rule use counters
 * under one mutex.
 */
#include "backend/kern/Szenario.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Kodierung.h"
#include "backend/kern/Pfad.h"

#include <pugixml.hpp>

#include <charconv>
#include <set>

namespace {

// Every attribute of a <regel> must be in this set, so a misspelled one aborts loading instead of
// being ignored.
const std::set<std::string> bekannteAttribute{
    "pfad", "methode",     "feld", "wert",         "vor_anmeldung", "mal",     "status", "typ",
    "body", "body_base64", "ort",  "verzoegerung", "ausfuehren",    "abbruch", "stocken"};

// An absent attribute reads as empty text and fails from_chars, so callers use this only when the
// attribute exists. For example status="99" or verzoegerung="200ms" throws.
int Zahl(const pugi::xml_node& regel, const char* name, int kleinste, int groesste) {
    const std::string text = regel.attribute(name).value();
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size() || wert < kleinste ||
        wert > groesste)
        throw EBackendFehler("Szenario: ungültiger Wert " + std::string(name) + "=\"" + text +
                             "\"");
    return wert;
}

// Absent or "0" gives false and "1" gives true. Anything else, even "true", throws.
bool Schalter(const pugi::xml_node& regel, const char* name) {
    const std::string text = regel.attribute(name).value();
    if (text.empty() || text == "0")
        return false;
    if (text == "1")
        return true;
    throw EBackendFehler("Szenario: " + std::string(name) + " muss \"0\" oder \"1\" sein");
}

std::optional<std::string> Body(const pugi::xml_node& regel) {
    // Each source present adds 1 to quellen, so giving both body and a <body> child counts 2 and
    // throws.
    const int quellen = !regel.attribute("body").empty() + !regel.attribute("body_base64").empty() +
                        !regel.child("body").empty();
    if (quellen > 1)
        throw EBackendFehler("Szenario: mehr als ein Body in einer Regel");
    if (const auto attribut = regel.attribute("body"))
        return std::string(attribut.value());
    if (const auto attribut = regel.attribute("body_base64")) {
        auto bytes = Kodierung::Base64Dekodieren(attribut.value());
        if (!bytes)
            throw EBackendFehler("Szenario: body_base64 ist kein Base64");
        return bytes;
    }
    if (const auto element = regel.child("body")) {
        std::string text;
        // Joins the values of all child nodes in order, so text and CDATA parts together form the
        // body.
        for (const auto teil : element.children())
            text += teil.value();
        return text;
    }
    return std::nullopt;
}

void AttributePruefen(const pugi::xml_node& regel) {
    for (const auto kind : regel.children()) {
        if (kind.type() == pugi::node_element && std::string(kind.name()) != "body")
            throw EBackendFehler("Szenario: unbekanntes Element <" + std::string(kind.name()) +
                                 ">");
    }
    for (const auto attribut : regel.attributes()) {
        if (!bekannteAttribute.count(attribut.name()))
            throw EBackendFehler("Szenario: unbekanntes Attribut " + std::string(attribut.name()));
    }
    if (regel.attribute("pfad").empty())
        throw EBackendFehler("Szenario: Regel ohne pfad");
    // feld and wert must both be present or both absent.
    if (regel.attribute("feld").empty() != regel.attribute("wert").empty())
        throw EBackendFehler("Szenario: feld und wert nur zusammen");
}

TRegel RegelLesen(const pugi::xml_node& knoten) {
    AttributePruefen(knoten);
    TRegel regel;
    // The path is normalised like a request path, so Passt can compare with plain equality.
    regel.Pfad = Pfad::Normalisieren(knoten.attribute("pfad").value());
    regel.Methode = knoten.attribute("methode").value();
    regel.Feld = knoten.attribute("feld").value();
    regel.Wert = knoten.attribute("wert").value();
    regel.VorAnmeldung = Schalter(knoten, "vor_anmeldung");
    regel.Ausfuehren = Schalter(knoten, "ausfuehren");
    // Optional numbers are read only when present; otherwise the defaults stay (Mal 0 for no
    // limit, Status 0, Abbruch -1).
    if (knoten.attribute("mal"))
        regel.Mal = Zahl(knoten, "mal", 1, 1000000);
    if (knoten.attribute("status"))
        regel.Status = Zahl(knoten, "status", 100, 599);
    if (knoten.attribute("verzoegerung"))
        regel.Verzoegerung = Zahl(knoten, "verzoegerung", 0, 600000);
    if (knoten.attribute("abbruch"))
        regel.Abbruch = Zahl(knoten, "abbruch", 0, 1 << 30);
    if (knoten.attribute("stocken"))
        regel.Stocken = Zahl(knoten, "stocken", 0, 600000);
    // stocken is a pause before a cut, so it is refused without abbruch, though stocken="0" alone
    // passes.
    if (regel.Stocken > 0 && regel.Abbruch < 0)
        throw EBackendFehler("Szenario: stocken nur mit abbruch");
    regel.Typ = knoten.attribute("typ").value();
    regel.Ort = knoten.attribute("ort").value();
    regel.Body = Body(knoten);
    // A rule with no answer of its own must delay or cut, or it does nothing. ausfuehren is
    // refused here because it needs a status.
    if (regel.NurVerzoegerung() &&
        ((regel.Verzoegerung == 0 && regel.Abbruch < 0) || regel.Ausfuehren))
        throw EBackendFehler("Szenario: Regel ohne Wirkung für " + regel.Pfad);
    // ausfuehren sends the script's own answer, so it needs a status and may not carry a body or
    // type. ort is still allowed.
    if (regel.Ausfuehren && (regel.Status == 0 || regel.Body || !regel.Typ.empty()))
        throw EBackendFehler(
            "Szenario: ausfuehren=\"1\" sendet die normale Antwort mit status, ohne body und typ");
    return regel;
}

} // namespace

// True when the rule sets none of status, type, body or location, so it cannot answer by itself.
bool TRegel::NurVerzoegerung() const {
    return Status == 0 && Typ.empty() && !Body && Ort.empty();
}

void TSzenario::Laden(const std::string& datei) {
    pugi::xml_document dokument;
    // Without end-of-line normalisation, so that bodies keep their CR bytes.
    const auto ergebnis = dokument.load_file(datei.c_str(), pugi::parse_default & ~pugi::parse_eol);
    if (!ergebnis)
        throw EBackendFehler("Szenario " + datei + " nicht lesbar: " + ergebnis.description());
    const auto wurzel = dokument.child("szenario");
    if (!wurzel)
        throw EBackendFehler("Szenario " + datei + ": Wurzel <szenario> fehlt");
    // The lock is taken only after parsing succeeds and covers the appending of rules and the
    // reset of the counters.
    std::lock_guard lock(sperre);
    for (const auto knoten : wurzel.children()) {
        // Text and comments between rules are skipped, and only element nodes are checked.
        if (knoten.type() != pugi::node_element)
            continue;
        if (std::string(knoten.name()) != "regel")
            throw EBackendFehler("Szenario: unbekanntes Element <" + std::string(knoten.name()) +
                                 ">");
        regeln.push_back(RegelLesen(knoten));
    }
    // Makes one counter per rule, all zero. Anwenden indexes both vectors with the same i.
    verbraucht.assign(regeln.size(), 0);
}

std::optional<TRegel> TSzenario::Anwenden(const TAnfrage& anfrage, bool vorAnmeldung) {
    std::lock_guard lock(sperre);
    for (std::size_t i = 0; i < regeln.size(); ++i) {
        const TRegel& regel = regeln[i];
        // With mal="2" the third matching request skips this rule and can fall through to a later
        // one. Mal 0 never skips.
        if (!Passt(regel, anfrage, vorAnmeldung) || (regel.Mal > 0 && verbraucht[i] >= regel.Mal))
            continue;
        // Only the rule actually taken is counted. A copy is returned, so the caller holds nothing
        // inside the locked list.
        ++verbraucht[i];
        return regel;
    }
    return std::nullopt;
}

bool TSzenario::Passt(const TRegel& regel, const TAnfrage& anfrage, bool vorAnmeldung) const {
    // A rule belongs to one phase only, so a rule without vor_anmeldung never matches before
    // authentication, and a rule with it never matches after.
    if (regel.VorAnmeldung != vorAnmeldung || regel.Pfad != anfrage.Pfad)
        return false;
    if (!regel.Methode.empty() && regel.Methode != anfrage.Methode)
        return false;
    if (regel.Feld.empty())
        return true;
    const std::string* wert = anfrage.Feld(regel.Feld);
    // A request without that field fails the rule, as does any other value.
    return wert && *wert == regel.Wert;
}
