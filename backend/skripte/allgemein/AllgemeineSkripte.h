#pragma once

class TRouter;
struct TKontext;

// Scripts outside the project and article areas that serve no file: the login test and the
// news.
namespace AllgemeineSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace AllgemeineSkripte
