// The stand-in back end's readers of the list fields the client sends as pieces of SQL:
// "limit", "order1"/"order2", "feld"/"begriff", "benutzerfilter". A request they accept
// becomes a condition of fixed text that SQLite prepares and runs with exactly the values it
// binds; nothing of the request reaches the SQL text. Lines of the input: limit, order1,
// order2, feld, begriff, benutzerfilter, gesperrteartikel (an empty line leaves a field out).

#include "backend/kern/Ablehnung.h"
#include "backend/kern/Seitenbereich.h"
#include "backend/skripte/artikel/Artikelsuche.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/ArtikelSchema.h"
#include "backend/speicher/Schema.h"
#include "backend/speicher/Suchtext.h"
#include "fuzz/Fuzzhilfe.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const feldnamen[] = {"limit",   "order1",         "order2",          "feld",
                                 "begriff", "benutzerfilter", "gesperrteartikel"};

std::unique_ptr<TDatenbank> datenbank;
// The fixed parts of every kind of condition.
std::set<std::string> teile;

std::vector<std::string> Teile(const std::string& bedingung) {
    std::vector<std::string> ergebnis;
    std::size_t ab = 0;
    for (std::size_t und; (und = bedingung.find(" AND ", ab)) != std::string::npos; ab = und + 5)
        ergebnis.push_back(bedingung.substr(ab, und - ab));
    ergebnis.push_back(bedingung.substr(ab));
    return ergebnis;
}

TAnfrage Anfrage(const QList<QByteArray>& werte) {
    TAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.KundenId = 1;
    for (int i = 0; i < werte.size(); ++i) {
        if (!werte.at(i).isEmpty())
            anfrage.Formularfelder.push_back({feldnamen[i], werte.at(i).toStdString()});
    }
    anfrage.Indexieren();
    return anfrage;
}

// The query of the article list, run once.
void Ausfuehren(const TArtikelsuche& suche) {
    const std::string sql =
        std::string("SELECT a.id FROM artikel a") +
        (suche.NutztSuchtext() ? " JOIN artikel_suche s ON s.artikel_id = a.id" : "") + " WHERE " +
        suche.Bedingung() + " ORDER BY a.artikelnummer, a.id LIMIT ? OFFSET ?";
    auto anweisung = datenbank->Vorbereiten(sql);
    const int nr = suche.Binden(anweisung);
    anweisung.Binden(nr, suche.Anzahl()).Binden(nr + 1, suche.Erster());
    KT_REGEL(anweisung.Parameterzahl() == nr + 1);
    while (anweisung.Schritt()) {
    }
}

// A term that the search accepts finds its own folded form.
void FindetSichSelbst(const std::string& begriff) {
    if (begriff.find('%') != std::string::npos)
        return;
    auto anweisung = datenbank->Vorbereiten("SELECT ? LIKE ? ESCAPE '\\'");
    anweisung.Binden(1, Suchtext::Falten(begriff)).Binden(2, Suchtext::Muster(begriff));
    KT_REGEL(anweisung.Schritt() && anweisung.Zahl(0) == 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    datenbank = std::make_unique<TDatenbank>(":memory:");
    Schema::Anlegen(*datenbank);
    ArtikelSchema::Anlegen(*datenbank);
    const char* const arten[] = {"0,1\n\n\nFavoriten\n\n",
                                 "0,1\n\n\nArtikelnummer/Beschreibung\nx\n",
                                 "0,1\n\n\nArtikelnummer\nx\n",
                                 "0,1\n\n\nBeschreibung\nx\n",
                                 "0,1\n\n\nWebshopVerzeichnisID\n1\n",
                                 "0,1\n\n\n\n\n (ID = 1)",
                                 "0,1\n\n\n\n\n\n1"};
    for (const char* art : arten)
        for (const std::string& teil :
             Teile(TArtikelsuche(Anfrage(Fuzz::Felder(art, 7)), 1).Bedingung()))
            teile.insert(teil);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QList<QByteArray> werte = Fuzz::Felder(Fuzz::Bytes(daten, groesse), 7);
    const std::string limit = werte.at(0).toStdString();
    const auto seite = Seitenbereich::Lesen(limit, 1000);
    KT_REGEL(!seite || (seite->Anzahl >= 0 && seite->Anzahl <= 1000 && seite->Ab >= 0));
    try {
        const TArtikelsuche suche(Anfrage(werte), 1);
        KT_REGEL(seite.has_value() || limit.empty());
        const std::string bedingung = suche.Bedingung();
        // Made of the fixed parts of conditions only: no value becomes SQL text.
        for (const std::string& teil : Teile(suche.Bedingung()))
            KT_REGEL(teile.count(teil) == 1);
        Ausfuehren(suche);
        if (!werte.at(4).isEmpty())
            FindetSichSelbst(werte.at(4).toStdString());
    } catch (const EUngueltigeAnfrage&) {
    }
    return 0;
}
