#pragma once

#include "backend/demo/Demoumfang.h"
#include "backend/kern/Zugang.h"
#include "backend/speicher/Datenbank.h"

#include <memory>
#include <string>
#include <vector>

// The data folder: DIR/tablino.db, created with its tables and demo data at the first start
// and kept as it is on every later start; a database of an older schema is refused (the
// folder is a throwaway: delete it to start afresh). The first start also writes DIR/zugaenge.ini
// (section [Zugaenge], NUMMER=PASSWORT, LF lines, mode 0600) with the passwords it chose.
// That file is a convenience for the demo script, which must log in with them: it holds
// passwords in the clear, so it lives only in the throwaway demo or test folder and is never
// read by the back end itself.
class TDatenordner {
public:
    // `umfang`: benchmark projects and test fixtures, made only at the first start.
    TDatenordner(const std::string& ordner, const std::vector<TZugang>& zugaenge,
                 const TDemoumfang& umfang = {});

    TDatenbank& Datenbank() { return *db; }
    // True when this start created the database.
    bool Neu() const { return neu; }

private:
    void Einrichten(const std::vector<TZugang>& zugaenge, const TDemoumfang& umfang);

    std::string ordner;
    std::unique_ptr<TDatenbank> db;
    bool neu = false;
};
