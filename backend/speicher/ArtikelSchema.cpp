/*
 * Adds the article list's indexes, the artikel_suche table and three triggers that keep it in step
 * with artikel. Each insert or update trigger copies number and description into artikel_suche and
 * then applies the Suchtext steps one UPDATE at a time. The stored columns therefore end up in
 * their search form.
 */
#include "backend/speicher/ArtikelSchema.h"

#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Suchtext.h"

#include <string>
#include <vector>

namespace {

// The list is ordered by number, then id; directories are looked up in three columns.
constexpr const char* indexe = R"SQL(
CREATE INDEX artikel_nummer ON artikel (artikelnummer, id);
CREATE INDEX artikel_vz1 ON artikel (vz1);
CREATE INDEX artikel_vz2 ON artikel (vz2);
CREATE INDEX artikel_vz3 ON artikel (vz3);
CREATE INDEX zubehoer_reihenfolge ON zubehoer (artikel_id, sort);
CREATE INDEX anlagen_artikel ON anlagen (artikel_id, art);
CREATE TABLE artikel_suche (
    artikel_id INTEGER PRIMARY KEY,
    nummer TEXT NOT NULL,
    beschreibung TEXT NOT NULL
);
)SQL";

// Each step is an SQL expression over the column: with spalte "nummer" and step X this gives "
// UPDATE artikel_suche SET nummer = X WHERE artikel_id = new.id;". The steps run in order, each on
// the previous one's result.
std::string Aktualisieren(const char* spalte, const std::vector<std::string>& schritte) {
    std::string sql;
    for (const auto& schritt : schritte) {
        sql += std::string(" UPDATE artikel_suche SET ") + spalte + " = " + schritt +
               " WHERE artikel_id = new.id;";
    }
    return sql;
}

// The search form of the new row: copied, then changed step by step.
std::string Eintragen() {
    return "INSERT OR REPLACE INTO artikel_suche (artikel_id, nummer, beschreibung) VALUES "
           "(new.id, new.artikelnummer, new.beschreibung);" +
           Aktualisieren("nummer", Suchtext::NummerSql("nummer")) +
           Aktualisieren("beschreibung", Suchtext::BeschreibungSql("beschreibung"));
}

std::string Ausloeser() {
    // The update trigger first deletes by old.id, so a changed id leaves no entry behind under the
    // old artikel_id.
    return "CREATE TRIGGER artikel_suche_neu AFTER INSERT ON artikel BEGIN " + Eintragen() +
           " END;\n"
           "CREATE TRIGGER artikel_suche_geaendert AFTER UPDATE OF id, artikelnummer, "
           "beschreibung ON artikel BEGIN DELETE FROM artikel_suche WHERE artikel_id = old.id; " +
           Eintragen() +
           " END;\n"
           "CREATE TRIGGER artikel_suche_weg AFTER DELETE ON artikel BEGIN "
           "DELETE FROM artikel_suche WHERE artikel_id = old.id; END;\n";
}

} // namespace

namespace ArtikelSchema {

void Anlegen(TDatenbank& db) {
    db.Ausfuehren(indexe);
    db.Ausfuehren(Ausloeser());
}

} // namespace ArtikelSchema
