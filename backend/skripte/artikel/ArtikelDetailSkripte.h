#pragma once

class TRouter;
struct TKontext;

// The scripts about one article:
//   "artikel_anzeigen_detail.php" ("id"): the article in the header record: "Artikelnummer"
//     (raw), "Favorit" (0/1 for the authenticated customer), "Beschreibung", "Preisart",
//     "ListenCode", "WebshopBeschreibung" and "WebshopBild" (entity-encoded as stored);
//   "artikel_favoriten_hinzufuegen.php", "artikel_favoriten_loeschen.php" ("artikelid"): the
//     authenticated customer's favourites, as a set, so both are idempotent;
//   "artikel_zubehoer_anzeigen.php" ("id"): "Datensaetze" and one "ZubehoerArtikelID" per
//     accessory in its stored order, blocked accessories left out;
//   ".../projekte/projekte_positionen_anzeigen_detail.php" ("id"): the position data of an
//     article in the header record: "ID", "Preisart", "ListenCode", "Artikelnummer",
//     "Bestellnummer", "Eigenproduktion".
// An unknown or non-numeric id gets Fehler 1 with a "Fehlermeldung" and no data.
namespace ArtikelDetailSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ArtikelDetailSkripte
