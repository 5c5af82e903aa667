#pragma once

class TRouter;
struct TKontext;

// Scripts outside the project and article areas: the login test, the news, and below
// "/update/" the data index and the files of the data update.
namespace AllgemeineSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace AllgemeineSkripte
