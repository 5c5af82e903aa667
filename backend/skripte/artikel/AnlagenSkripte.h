#pragma once

class TRouter;
struct TKontext;

// The attachments and product pictures of an article, kept in `anlagen`:
//   "artikel_anlagen_anzeigen.php", "artikel_bilder_anzeigen.php" ("id"): "Datensaetze" and
//     one record per file: "ID", "ErstellungDatum" (dd.mm.yyyy), "Titel", "OriginalDateiname",
//     for pictures also "Vorschau" ("1" only where a thumbnail is stored); an unknown article
//     gets Fehler 1 and "Datensaetze" 0;
//   the files "/anlagen/artikel/" + id + "_" + name, "/anlagen/produktbilder/" + id + "_" + name
//     and the thumbnails "/anlagen/produktbilder/" + id + "_" + name + "_thumb.jpg": looked up
//     by id and name in `anlagen` (the path is decoded once before), never as a path below a
//     folder. Other names below "/anlagen/produktbilder/" (the articles' "WebshopBild") are left
//     to the stored files of `dateien`.
namespace AnlagenSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace AnlagenSkripte
