#pragma once

class TRouter;
struct TKontext;

// The data index "/update/tablino.ini" and every stored file: the report templates below
// "/update/", the previews and PDFs of the data index, the articles' "WebshopBild" and the
// program file.
namespace DateiSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace DateiSkripte
