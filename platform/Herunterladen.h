#pragma once

#include "platform/HttpClient.h"

#include <QString>

#include <functional>

// Downloads into local files.
namespace Herunterladen {

// Fetches the address into the file at `pfad` as the answer arrives (never whole in
// memory), at most `grenze` bytes. The file is replaced in one step once the whole answer is
// in and `pruefen`, when given, accepted it: it gets the temporary file's path and throws to
// refuse. On any failure the old file stays as it was and the exception goes on.
void Datei(THttpClient& client, const QString& adresse, const QString& pfad,
           const std::function<void(const QString& tempPfad)>& pruefen = {},
           qint64 grenze = THttpClient::DateiGrenze);

} // namespace Herunterladen
