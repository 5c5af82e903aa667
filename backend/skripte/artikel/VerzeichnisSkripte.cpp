/*
 * Serves the article directories. Each row of verzeichnisse owns a list of sub-directories
 * (listen_id) and sits in its parent's list (oberlisten_id), with list 0 as the top level. Ebene
 * sends one list, led by the special rows or "..". Baum sends every row reachable from list 0.
 * Both read rows through Lesen and write them through Senden.
 */
#include "backend/skripte/artikel/VerzeichnisSkripte.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/speicher/Datenbank.h"

#include <set>
#include <string>
#include <vector>

namespace {

struct TVerzeichnis {
    long long ListenId = 0;
    long long Id = 0;
    long long OberlistenId = 0;
    std::string Name;
};

// Sent only for list 0, all with keys 0, ahead of the top directories.
const std::vector<std::string> sonderzeilen{"[HAUPTVERZEICHNIS]", "[ALLE ANZEIGEN]", "[FAVORITEN]"};

std::vector<TVerzeichnis> Lesen(TAnweisung& anweisung) {
    std::vector<TVerzeichnis> verzeichnisse;
    // Relies on the columns coming as listen_id, id, oberlisten_id, name, as both queries select
    // them.
    while (anweisung.Schritt())
        verzeichnisse.push_back(
            {anweisung.Zahl(0), anweisung.Zahl(1), anweisung.Zahl(2), anweisung.Text(3)});
    return verzeichnisse;
}

std::vector<TVerzeichnis> Unterverzeichnisse(TDatenbank& db, long long liste) {
    auto anweisung = db.Vorbereiten("SELECT listen_id, id, oberlisten_id, name FROM verzeichnisse "
                                    "WHERE oberlisten_id = ? ORDER BY sort, id");
    anweisung.Binden(1, liste);
    return Lesen(anweisung);
}

// The ".." row of list K: the directory that owns the list, one level up.
TVerzeichnis Zurueck(TDatenbank& db, long long liste) {
    auto anweisung = db.Vorbereiten("SELECT id, oberlisten_id FROM verzeichnisse "
                                    "WHERE listen_id = ?");
    anweisung.Binden(1, liste);
    // A list that no directory owns still gets a ".." row, with ID and OberlistenID 0.
    if (!anweisung.Schritt())
        return {liste, 0, 0, ".."};
    return {liste, anweisung.Zahl(0), anweisung.Zahl(1), ".."};
}

TAntwort Senden(const TKontext& kontext, const std::vector<TVerzeichnis>& verzeichnisse) {
    TXmlAntwort antwort(kontext.Format);
    // The count in the header always equals the number of records that follow.
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze",
                          static_cast<long long>(verzeichnisse.size()));
    for (const auto& verzeichnis : verzeichnisse) {
        const auto satz = antwort.Datensatz();
        TXmlAntwort::Ganzzahl(satz, "ListenID", verzeichnis.ListenId);
        TXmlAntwort::Ganzzahl(satz, "ID", verzeichnis.Id);
        TXmlAntwort::Ganzzahl(satz, "OberlistenID", verzeichnis.OberlistenId);
        TXmlAntwort::Text(satz, "Verzeichnis", verzeichnis.Name);
    }
    return antwort.Antwort();
}

TAntwort Ebene(TKontext& kontext, const TAnfrage& anfrage) {
    const auto liste = Zahlen::Ziffern(anfrage.Wert("neueoberlistenid"));
    // A K that Zahlen::Ziffern refuses fails before any query is run.
    if (!liste)
        throw EUngueltigeAnfrage("Die Verzeichnisliste ist ungültig.");
    const auto unter = Unterverzeichnisse(kontext.Datenbank, *liste);
    std::vector<TVerzeichnis> zeilen;
    if (*liste == 0) {
        for (const auto& name : sonderzeilen)
            zeilen.push_back({0, 0, 0, name});
    } else if (!unter.empty()) {
        zeilen.push_back(Zurueck(kontext.Datenbank, *liste));
    }
    zeilen.insert(zeilen.end(), unter.begin(), unter.end());
    return Senden(kontext, zeilen);
}

// The lists reached from the top level (list 0) through the sub-directories.
std::set<long long> Erreichbar(const std::vector<TVerzeichnis>& alle) {
    std::set<long long> listen{0};
    // Whole passes repeat until one adds no list, so the row order does not matter. Rows with
    // lists 1 (in 0) and 2 (in 1) are reached. Rows with list 3 in 4 and list 4 in 3 form a cycle
    // and never are.
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (const auto& verzeichnis : alle) {
            if (listen.count(verzeichnis.OberlistenId) && !listen.count(verzeichnis.ListenId))
                weiter = listen.insert(verzeichnis.ListenId).second;
        }
    }
    return listen;
}

TAntwort Baum(TKontext& kontext) {
    auto anweisung = kontext.Datenbank.Vorbereiten(
        "SELECT listen_id, id, oberlisten_id, name FROM verzeichnisse ORDER BY sort, id");
    const auto alle = Lesen(anweisung);
    const auto listen = Erreichbar(alle);
    std::vector<TVerzeichnis> baum;
    for (const auto& verzeichnis : alle) {
        // A row is kept when its parent list is reached; the rows keep the query's sort, id order.
        if (listen.count(verzeichnis.OberlistenId))
            baum.push_back(verzeichnis);
    }
    return Senden(kontext, baum);
}

} // namespace

namespace VerzeichnisSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_verzeichnis_anzeigen.php"), "GET",
                        [&kontext](const TAnfrage& anfrage) {
                            return Artikelanfrage::Ausfuehren(
                                kontext, {"Datensaetze"}, [&] { return Ebene(kontext, anfrage); });
                        });
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_verzeichnis_anzeigen_baum.php"), "GET",
                        [&kontext](const TAnfrage&) { return Baum(kontext); });
}

} // namespace VerzeichnisSkripte
