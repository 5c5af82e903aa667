#pragma once

class TDatenbank;

// What the article list needs beside the tables of the catalogue: indexes for its order and
// for the directory columns, and `artikel_suche`, the search form of each article's number
// and description (Suchtext). Triggers keep `artikel_suche` in step with `artikel`, also for
// rows written by other connections, since they use built-in functions only.
namespace ArtikelSchema {

// Inside the seeding transaction, after the tables exist.
void Anlegen(TDatenbank& db);

} // namespace ArtikelSchema
