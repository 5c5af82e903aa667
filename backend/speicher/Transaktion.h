#pragma once

class TDatenbank;

// A write transaction (BEGIN IMMEDIATE). Rolled back on destruction unless confirmed.
class TTransaktion {
public:
    explicit TTransaktion(TDatenbank& db);
    ~TTransaktion();
    TTransaktion(const TTransaktion&) = delete;
    TTransaktion& operator=(const TTransaktion&) = delete;

    void Bestaetigen();

private:
    TDatenbank& db;
    bool offen = true;
};
