#pragma once

#include "backend/kern/Anfrage.h"
#include "backend/kern/Antwort.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using THandler = std::function<TAntwort(const TAnfrage&)>;
// Looks a path up among the stored files.
using TDateisuche = std::function<std::optional<TAntwort>(const std::string& pfad)>;

// Exact routing of normalised paths. A path with a script answers the methods registered for
// it and 405 for others; a path without a script is looked up among the files (GET and HEAD
// only, 405 for other methods), asking the file searches in the order they were registered;
// everything else is 404.
class TRouter {
public:
    // pfad in normalised form ("/programm/..."); methode e.g. "GET" or "POST".
    void Registrieren(const std::string& pfad, const char* methode, THandler handler);
    // Adds a file search; the first one that finds the path answers it.
    void DateienRegistrieren(TDateisuche suche);

    TAntwort Bearbeiten(const TAnfrage& anfrage) const;

private:
    static TAntwort NichtErlaubt(const std::string& erlaubt);

    std::map<std::string, std::map<std::string, THandler>> routen;
    std::vector<TDateisuche> dateisuchen;
};
