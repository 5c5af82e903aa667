#pragma once

#include <string>

// A customer number with its password in the clear, as given at start or chosen at the
// first start. Never stored in the database.
struct TZugang {
    std::string Nummer;
    std::string Passwort;
};
