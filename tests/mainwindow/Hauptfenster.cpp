/*
 * Both builders pack their arguments into one rule through Hinzufuegen, leave the unnamed fields
 * at their defaults, and return the scenario so calls can be chained.
 */
#include "Hauptfenster.h"

TSzenario& TSzenario::Antwort(const QString& pfad, const QByteArray& body, const QString& typ,
                              int mal, const QString& feld, const QString& wert) {
    Hinzufuegen({.Pfad = pfad, .Typ = typ, .Body = body, .Feld = feld, .Wert = wert, .Mal = mal});
    return *this;
}

TSzenario& TSzenario::Status(const QString& pfad, int status, int mal) {
    Hinzufuegen({.Pfad = pfad, .Status = status, .Mal = mal});
    return *this;
}
