/*
 * Creates the back end's whole table layout by running three fixed SQL scripts on a database:
 * customers with addresses, manufacturers, their entries, settings and stored files; then the
 * article catalogue with price bands, option prices, favourites, accessories and attachments; then
 * projects with positions, orders, news and the request log. Each script refers only to tables of
 * its own or of a script run before it. The CHECK, UNIQUE and primary-key clauses hold most of the
 * data rules, so an insert that breaks them fails in SQLite itself rather than in the C++ callers.
 */
#include "backend/speicher/Schema.h"

#include "backend/speicher/Datenbank.h"

namespace {

// Customers, their delivery addresses and the settings of the data index.
constexpr const char* kundenTabellen = R"SQL(
CREATE TABLE kunden (
    id INTEGER PRIMARY KEY,
    nummer TEXT NOT NULL UNIQUE,
    pw_salz TEXT NOT NULL,
    pw_hash TEXT NOT NULL,
    anschrift TEXT NOT NULL DEFAULT ''
);
CREATE TABLE adressen (
    id INTEGER PRIMARY KEY,
    kunden_id INTEGER NOT NULL REFERENCES kunden(id),
    name TEXT NOT NULL DEFAULT '',
    strasse TEXT NOT NULL DEFAULT '',
    plz TEXT NOT NULL DEFAULT '',
    ort TEXT NOT NULL DEFAULT '',
    ortsteil TEXT NOT NULL DEFAULT '',
    land TEXT NOT NULL DEFAULT '',
    telefon TEXT NOT NULL DEFAULT ''
);
CREATE TABLE hersteller (
    nr INTEGER PRIMARY KEY CHECK (nr BETWEEN 1 AND 300),
    schluessel TEXT NOT NULL UNIQUE,
    titel TEXT NOT NULL
);
CREATE TABLE eintraege (
    hersteller_nr INTEGER NOT NULL REFERENCES hersteller(nr),
    art TEXT NOT NULL CHECK (art IN ('KATALOG', 'PROSPEKT')),
    i INTEGER NOT NULL CHECK (i >= 1),
    bild TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT '',
    version INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (hersteller_nr, art, i)
);
CREATE TABLE einstellungen (
    schluessel TEXT PRIMARY KEY,
    wert TEXT NOT NULL
);
CREATE TABLE dateien (
    pfad TEXT PRIMARY KEY,
    inhalt BLOB NOT NULL,
    typ TEXT NOT NULL
);
)SQL";

// The article catalogue: directories, articles, prices, favourites, accessories, files.
constexpr const char* artikelTabellen = R"SQL(
CREATE TABLE verzeichnisse (
    id INTEGER PRIMARY KEY,
    listen_id INTEGER NOT NULL UNIQUE CHECK (listen_id <> 0),
    oberlisten_id INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE artikel (
    id INTEGER PRIMARY KEY,
    artikelnummer TEXT NOT NULL,
    beschreibung TEXT NOT NULL DEFAULT '',
    preisart INTEGER NOT NULL CHECK (preisart BETWEEN 1 AND 4),
    listencode TEXT NOT NULL DEFAULT '',
    webshop_beschreibung TEXT NOT NULL DEFAULT '',
    webshop_bild TEXT NOT NULL DEFAULT '',
    bestellnummer TEXT NOT NULL DEFAULT '',
    eigenproduktion INTEGER NOT NULL DEFAULT 0,
    vz1 INTEGER NOT NULL DEFAULT 0,
    vz2 INTEGER NOT NULL DEFAULT 0,
    vz3 INTEGER NOT NULL DEFAULT 0,
    gesperrt INTEGER NOT NULL DEFAULT 0,
    einheitspreis INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE preisbaender (
    artikel_id INTEGER NOT NULL REFERENCES artikel(id),
    bis_breite INTEGER NOT NULL,
    bis_hoehe INTEGER NOT NULL,
    preis INTEGER NOT NULL,
    PRIMARY KEY (artikel_id, bis_breite, bis_hoehe)
);
CREATE TABLE optionspreise (
    artikel_id INTEGER NOT NULL REFERENCES artikel(id),
    name TEXT NOT NULL,
    wert TEXT NOT NULL,
    zuschlag INTEGER NOT NULL DEFAULT 0,
    ohne_preis INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (artikel_id, name, wert)
);
CREATE TABLE favoriten (
    kunden_id INTEGER NOT NULL REFERENCES kunden(id),
    artikel_id INTEGER NOT NULL REFERENCES artikel(id),
    PRIMARY KEY (kunden_id, artikel_id)
);
CREATE TABLE zubehoer (
    artikel_id INTEGER NOT NULL REFERENCES artikel(id),
    zubehoer_id INTEGER NOT NULL REFERENCES artikel(id),
    sort INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (artikel_id, zubehoer_id)
);
CREATE TABLE anlagen (
    id INTEGER PRIMARY KEY,
    artikel_id INTEGER NOT NULL REFERENCES artikel(id),
    art TEXT NOT NULL CHECK (art IN ('anlage', 'bild')),
    datum TEXT NOT NULL,
    titel TEXT NOT NULL DEFAULT '',
    dateiname TEXT NOT NULL,
    vorschau INTEGER NOT NULL DEFAULT 0,
    inhalt BLOB NOT NULL,
    thumb BLOB
);
)SQL";

// Projects with their positions and orders, the news and the request log.
constexpr const char* projektTabellen = R"SQL(
CREATE TABLE projekte (
    id INTEGER PRIMARY KEY,
    kunden_id INTEGER NOT NULL REFERENCES kunden(id),
    dokumentenbezeichnung TEXT NOT NULL,
    datum TEXT NOT NULL,
    komission TEXT NOT NULL DEFAULT '',
    sachbearbeiter TEXT NOT NULL DEFAULT '',
    lieferart INTEGER NOT NULL DEFAULT 0,
    adress_id INTEGER NOT NULL DEFAULT 0,
    kundenanschrift TEXT NOT NULL DEFAULT '',
    adressanschrift TEXT NOT NULL DEFAULT '',
    betrag_netto INTEGER NOT NULL DEFAULT 0,
    ist_abgeschlossen INTEGER NOT NULL DEFAULT 0,
    bearbeiter TEXT NOT NULL DEFAULT ''
);
-- The paged project list: one customer's projects, newest first, then by id.
CREATE INDEX projekte_liste ON projekte (kunden_id, datum DESC, id DESC);
CREATE TABLE positionen (
    id INTEGER PRIMARY KEY,
    projekt_id INTEGER NOT NULL REFERENCES projekte(id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    typ INTEGER NOT NULL,
    format TEXT NOT NULL DEFAULT '',
    posindex TEXT NOT NULL DEFAULT '',
    textoriginal TEXT NOT NULL DEFAULT '',
    massartikel TEXT NOT NULL DEFAULT '0',
    eigenschaften TEXT NOT NULL DEFAULT '',
    artikel_id TEXT NOT NULL DEFAULT '',
    eigenschaftenwerte TEXT NOT NULL DEFAULT '',
    lagerbuchungen TEXT NOT NULL DEFAULT '',
    nummer TEXT NOT NULL DEFAULT '',
    matchcode TEXT NOT NULL DEFAULT '',
    text TEXT NOT NULL DEFAULT '',
    menge INTEGER NOT NULL DEFAULT 0,
    massx INTEGER NOT NULL DEFAULT 0,
    massy INTEGER NOT NULL DEFAULT 0,
    betrag_netto INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX positionen_projekt ON positionen (projekt_id, seq);
CREATE TABLE bestellungen (
    id INTEGER PRIMARY KEY,
    projekt_id INTEGER NOT NULL UNIQUE REFERENCES projekte(id),
    zeit TEXT NOT NULL,
    betrag_netto INTEGER NOT NULL
);
CREATE TABLE neuigkeiten (
    id INTEGER PRIMARY KEY,
    text TEXT NOT NULL
);
CREATE TABLE protokoll (
    id INTEGER PRIMARY KEY,
    zeit TEXT NOT NULL,
    methode TEXT NOT NULL,
    pfad TEXT NOT NULL,
    query TEXT NOT NULL,
    felder TEXT NOT NULL,
    kunde TEXT NOT NULL,
    status INTEGER NOT NULL
);
)SQL";

} // namespace

namespace Schema {

// The statements use plain CREATE TABLE and CREATE INDEX without IF NOT EXISTS, so calling this a
// second time on the same database fails at the first table that already exists.
void Anlegen(TDatenbank& db) {
    // Manufacturers are numbered 1 to 300 with a unique key text. An entry is identified by
    // manufacturer, kind ('KATALOG' or 'PROSPEKT') and an index from 1, so each manufacturer has
    // at most one entry per kind and index. Customer numbers are unique, and settings hold one
    // value per key.
    db.Ausfuehren(kundenTabellen);
    // listen_id may never be 0, so the default oberlisten_id of 0 names no directory. preisart is
    // limited to 1..4. A price band is keyed by article and its width and height limits, and an
    // option price by article, option name and value, so a duplicate limit or value pair is
    // rejected.
    db.Ausfuehren(artikelTabellen);
    // The project index has the column order of the paged list (customer, date descending, id
    // descending), and positions are indexed by project and seq. Each project has at most one
    // order because projekt_id is UNIQUE there. Deleting a project removes its positions through
    // ON DELETE CASCADE where SQLite enforces foreign keys.
    db.Ausfuehren(projektTabellen);
}

} // namespace Schema
