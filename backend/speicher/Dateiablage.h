#pragma once

#include "backend/kern/Antwort.h"

#include <optional>
#include <string>
#include <string_view>

class TDatenbank;

// Files the back end serves (templates, previews, PDFs, the program file), kept in the table
// `dateien` under their normalised path. A request finds a file only by that exact key,
// never by joining its path onto a folder.
class TDateiablage {
public:
    explicit TDateiablage(TDatenbank& db);

    void Speichern(const std::string& pfad, std::string_view inhalt, const std::string& typ);
    // HTTP 200 with the stored bytes and type; nullopt when there is no such file.
    std::optional<TAntwort> Suchen(const std::string& pfad) const;

private:
    TDatenbank& db;
};
