#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One request field as sent: name and value, both decoded (UTF-8 bytes).
struct TFeld {
    std::string Name;
    std::string Wert;
};

// A request as the scripts see it. Fields come from the query string and from a form body
// (application/x-www-form-urlencoded); each list keeps the sending order.
struct TAnfrage {
    std::string Methode;
    std::string Pfad;  // percent-decoded once, repeated "/" collapsed, leading "/"
    std::string Query; // raw query string as sent, without "?"
    std::vector<TFeld> QueryFelder;
    std::vector<TFeld> Formularfelder;
    long long KundenId = 0; // 0 = not authenticated
    std::string KundenNummer;

    // Builds the name index; call once after the fields are complete.
    void Indexieren();
    // The first field of that name without regard to (ASCII) case, form fields before query
    // fields; nullptr when absent.
    const std::string* Feld(std::string_view name) const;
    // The value, or "" when absent (the client never sends an empty value).
    std::string Wert(std::string_view name) const;

private:
    // lower-case name -> (true = form field, position)
    std::unordered_map<std::string, std::pair<bool, std::size_t>> index;
};
